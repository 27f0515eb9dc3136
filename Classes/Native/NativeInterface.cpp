#include "Classes/Native/NativeInterface.h"

#include "Classes/Native/JavaString.h"
#include "Classes/Native/JavaVMHolder.h"

#include <android/log.h>
#include <jni.h>

namespace {

const char* const kTag = "NativeInterface";
const char* const kHostClass = "com/tellmar/Skandor/Skandor";
const char* const kTextSignature = "(Ljava/lang/String;)V";

std::vector<HostCall>& calls()
{
    static std::vector<HostCall> s_calls;
    return s_calls;
}

HostCall::Argument textArgument(const char* value)
{
    if (!value)
        return nullptr;
    return std::string(value);
}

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

void callHost(const char* method, const char* signature, std::vector<HostCall::Argument> args = {})
{
    calls().push_back({method, args});
    JNIEnv* env = hostEnvironment();
    if (!env)
        return;
    jclass host = env->FindClass(kHostClass);
    if (!host) {
        env->ExceptionClear();
        __android_log_print(ANDROID_LOG_DEBUG, kTag, "Failed to find class of %s", kHostClass);
        return;
    }
    jmethodID id = env->GetStaticMethodID(host, method, signature);
    if (id)
        callStaticVoid(env, host, id, args);
    else {
        env->ExceptionClear();
        __android_log_print(ANDROID_LOG_DEBUG, kTag, "Failed to find static method id of %s", method);
    }
    env->DeleteLocalRef(host);
}

} // namespace

void NativeInterface::leaderBoard(int board)
{
    callHost("rankingLeaderBoard", "(I)V", {board});
}

void NativeInterface::reportScore(int score, int board)
{
    callHost("rankingReportScore", "(II)V", {score, board});
}

void NativeInterface::launchUrl(const char* url)
{
    callHost("launchUrl", kTextSignature, {textArgument(url)});
}

void NativeInterface::tweet(const char* text)
{
    callHost("tweet", kTextSignature, {textArgument(text)});
}

void NativeInterface::facebook(const char* text)
{
    callHost("facebook", kTextSignature, {textArgument(text)});
}

void NativeInterface::showAID()
{
    callHost("showAID", "()V");
}

void NativeInterface::adfuriBanner()
{
    callHost("adfuriBanner", "()V");
}

void NativeInterface::adfuriTopBanner()
{
    callHost("adfuriTopBanner", "()V");
}

void NativeInterface::adfuriTopBannerHidden()
{
    callHost("adfuriTopBannerHidden", "()V");
}

void NativeInterface::adfuriTitleIcon()
{
    callHost("adfuriTitleIcon", "()V");
}

void NativeInterface::removeAdfuriTitleIcon()
{
    callHost("removeAdfuriTitleIcon", "()V");
}

void NativeInterface::adfuriResultIcon()
{
    callHost("adfuriResultIcon", "()V");
}

void NativeInterface::removeAdfuriResultIcon()
{
    callHost("removeAdfuriResultIcon", "()V");
}

void NativeInterface::adfuriWall()
{
    callHost("adfuriWall", "()V");
}

void NativeInterface::adfuriInter()
{
    callHost("adfuriInter", "()V");
}

void NativeInterface::gameFeatWall()
{
    callHost("gameFeatWall", "()V");
}

const std::vector<HostCall>& NativeInterface::recordedCalls()
{
    return calls();
}

void NativeInterface::clearRecordedCalls()
{
    calls().clear();
}
