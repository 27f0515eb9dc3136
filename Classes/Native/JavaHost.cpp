/*
 * Carries a request from C++ to a static Java method. serve gets the JNI environment of the
 * calling thread, finds the host class, then looks up the method by name and by a signature built
 * from the arguments, and calls it. A failed lookup is logged and its exception cleared, so the
 * caller sees neither an error nor a result. Local references are deleted here rather than left
 * until control returns to Java.
 */
#include "Classes/Native/JavaHost.h"

#include "Classes/Native/JavaString.h"
#include "Classes/Native/JavaVMHolder.h"

#include <android/log.h>
#include <jni.h>

namespace {

const char* const kTag = "NativeInterface";
const char* const kHostClass = "com/tellmar/Skandor/Skandor";

// GetEnv succeeds only on a thread the VM already knows; another thread is attached first, and
// null means neither way worked.
JNIEnv* hostEnvironment()
{
    JavaVM* vm = JavaVMHolder::get();
    void* env = nullptr;
    if (vm && vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK)
        return static_cast<JNIEnv*>(env);
    __android_log_print(ANDROID_LOG_DEBUG, kTag, "Failed to get the environment using GetEnv()");
    if (!vm || vm->AttachCurrentThread(&env, nullptr) < 0) {
        __android_log_print(ANDROID_LOG_DEBUG, kTag, "Failed to get the environment using AttachCurrentThread()");
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// A host method that throws must not leave its exception pending: the next request would fail.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

void callStaticVoid(JNIEnv* env, jclass host, jmethodID method, const std::vector<HostCall::Argument>& args)
{
    std::vector<jvalue> values(args.size());
    std::vector<jobject> strings;
    bool ready = true;
    for (std::size_t i = 0; i < args.size() && ready; ++i) {
        if (const int* number = std::get_if<int>(&args[i])) {
            values[i].i = *number;
        } else if (const std::string* string = std::get_if<std::string>(&args[i])) {
            values[i].l = JavaString::fromUtf8(env, *string);
            strings.push_back(values[i].l);
            // A failed string leaves an exception pending, under which a Java method may not be
            // called: the loop stops and the call is skipped.
            ready = !clearException(env);
        } else {
            values[i].l = nullptr;
        }
    }
    if (ready) {
        env->CallStaticVoidMethodA(host, method, values.data());
        clearException(env);
    }
    for (jobject string : strings)
        env->DeleteLocalRef(string);
}

// Two ints give "(II)V"; one text gives "(Ljava/lang/String;)V". A null counts as a text, so a
// null URL still finds the same method.
std::string signatureOf(const std::vector<HostCall::Argument>& args)
{
    std::string signature = "(";
    for (const auto& arg : args)
        signature += std::holds_alternative<int>(arg) ? "I" : "Ljava/lang/String;";
    return signature + ")V";
}

} // namespace

JavaHost& JavaHost::instance()
{
    static JavaHost s_host;
    return s_host;
}

void JavaHost::serve(const HostCall& call)
{
    JNIEnv* env = hostEnvironment();
    if (!env)
        return;
    jclass host = env->FindClass(kHostClass);
    if (!host) {
        env->ExceptionClear();
        __android_log_print(ANDROID_LOG_DEBUG, kTag, "Failed to find class of %s", kHostClass);
        return;
    }
    jmethodID id = env->GetStaticMethodID(host, call.method.c_str(), signatureOf(call.args).c_str());
    if (id)
        callStaticVoid(env, host, id, call.args);
    else {
        // A failed lookup raises NoSuchMethodError, which has to be cleared before further JNI
        // work.
        env->ExceptionClear();
        __android_log_print(ANDROID_LOG_DEBUG, kTag, "Failed to find static method id of %s", call.method.c_str());
    }
    env->DeleteLocalRef(host);
}
