/*
 * Loads a separate copy of the Java class hosttest/IsolatedCaller, binds runBody to its native run
 * method and calls that method, so the body executes with the isolated class as its Java caller. A
 * native method cannot carry a closure, so the body travels through s_body, set just before the
 * call and emptied after it. Runs therefore must not nest or overlap.
 */
#include "IsolatedCaller.h"

#include "TestJvm.h"

namespace {

std::function<void()> s_body;

void JNICALL runBody(JNIEnv*, jclass)
{
    s_body();
}

jclass loadCaller(JNIEnv* env, const std::vector<std::string>& jars)
{
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray paths = env->NewObjectArray(static_cast<jsize>(jars.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < jars.size(); ++i) {
        jstring path = env->NewStringUTF(jars[i].c_str());
        env->SetObjectArrayElement(paths, static_cast<jsize>(i), path);
        env->DeleteLocalRef(path);
    }
    jclass caller = env->FindClass("hosttest/IsolatedCaller");
    jmethodID loadWith = env->GetStaticMethodID(caller, "loadWith", "([Ljava/lang/String;)Ljava/lang/Class;");
    auto isolated = static_cast<jclass>(env->CallStaticObjectMethod(caller, loadWith, paths));
    // Printed and cleared here because most JNI calls, including the ones below, must not be made
    // with an exception pending.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    env->DeleteLocalRef(caller);
    env->DeleteLocalRef(paths);
    env->DeleteLocalRef(stringClass);
    return isolated;
}

} // namespace

bool IsolatedCaller::run(const std::vector<std::string>& jars, std::function<void()> body)
{
    JNIEnv* env = TestJvm::env();
    jclass isolated = loadCaller(env, jars);
    if (!isolated)
        return false;
    JNINativeMethod native{const_cast<char*>("run"), const_cast<char*>("()V"), reinterpret_cast<void*>(runBody)};
    bool ran = env->RegisterNatives(isolated, &native, 1) == JNI_OK;
    if (ran) {
        s_body = std::move(body);
        env->CallStaticVoidMethod(isolated, env->GetStaticMethodID(isolated, "run", "()V"));
        s_body = nullptr;
        // Read before the clear, which would erase the only sign that the body's call threw.
        ran = !env->ExceptionCheck();
        env->ExceptionClear();
    }
    env->DeleteLocalRef(isolated);
    return ran;
}
