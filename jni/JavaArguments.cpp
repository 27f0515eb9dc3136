#include "jni/JavaArguments.h"

#include "Classes/Native/JavaString.h"

JavaArguments::JavaArguments(JNIEnv* env, jobjectArray options)
    : m_strings{"skandor"}
{
    const jsize count = options ? env->GetArrayLength(options) : 0;
    for (jsize i = 0; i < count; ++i) {
        // The launcher's loop runs inside this native frame for the whole game: free each element now.
        auto option = static_cast<jstring>(env->GetObjectArrayElement(options, i));
        m_strings.push_back(JavaString::toUtf8(env, option));
        env->DeleteLocalRef(option);
    }
    for (std::string& string : m_strings)
        m_pointers.push_back(string.data());
    m_pointers.push_back(nullptr);
}

int JavaArguments::argc() const
{
    return static_cast<int>(m_strings.size());
}

char** JavaArguments::argv()
{
    return m_pointers.data();
}
