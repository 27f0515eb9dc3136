/*
 * Starts the Java VM for the test process and shares it with the tests and, through JavaVMHolder,
 * with the game's code.
 */
#include "TestJvm.h"

#include "Classes/Native/JavaVMHolder.h"

#include <string>
#include <vector>

namespace {

JavaVM* s_vm = nullptr;
JNIEnv* s_env = nullptr;

} // namespace

void TestJvm::SetUp()
{
    // GoogleTest may run SetUp again when tests are repeated.
    if (s_vm)
        return;
    std::vector<std::string> options = {
        std::string("-Djava.class.path=") + HOST_TEST_RECORDER_JAR + ":" + HOST_TEST_CALLER_JAR,
        "-Xcheck:jni",
        "-Djava.awt.headless=true",
    };
    // These entries point into the strings of options, so both vectors must last until
    // JNI_CreateJavaVM returns.
    std::vector<JavaVMOption> vmOptions;
    for (std::string& option : options)
        vmOptions.push_back({option.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    void* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&s_vm, &env, &args), JNI_OK);
    s_env = static_cast<JNIEnv*>(env);
    JavaVMHolder::set(s_vm);
}

JavaVM* TestJvm::vm()
{
    return s_vm;
}

// A JNIEnv is valid on one thread only, here the one that ran SetUp.
JNIEnv* TestJvm::env()
{
    return s_env;
}
