/*
 * Calls the Java host's static takeCalls through JNI and copies each byte array it returns into a
 * std::string, in order; a failed lookup or a thrown exception fails the current test and is
 * cleared.
 */
#include "HostRecorder.h"

#include <gtest/gtest.h>

std::vector<std::string> HostRecorder::take(JNIEnv* env)
{
    std::vector<std::string> calls;
    jclass host = env->FindClass("com/tellmar/Skandor/Skandor");
    jmethodID takeCalls = host ? env->GetStaticMethodID(host, "takeCalls", "()[[B") : nullptr;
    auto records = takeCalls ? static_cast<jobjectArray>(env->CallStaticObjectMethod(host, takeCalls)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "the recording host cannot be read";
    }
    const jsize count = records ? env->GetArrayLength(records) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto record = static_cast<jbyteArray>(env->GetObjectArrayElement(records, i));
        const jsize length = env->GetArrayLength(record);
        // Sized from the array's own length, because a zero byte inside a record would cut a C
        // string short.
        std::string call(static_cast<std::size_t>(length), '\0');
        env->GetByteArrayRegion(record, 0, length, reinterpret_cast<jbyte*>(call.data()));
        calls.push_back(call);
        env->DeleteLocalRef(record);
    }
    env->DeleteLocalRef(records);
    env->DeleteLocalRef(host);
    return calls;
}
