#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The launcher's options as the Java host passed them, as a C argument vector. argv[0] is the
// program name, as on a command line, and argv[argc] is null.
class JavaArguments
{
public:
    JavaArguments(JNIEnv* env, jobjectArray options);
    JavaArguments(const JavaArguments&) = delete; // argv points into this object's own strings
    JavaArguments& operator=(const JavaArguments&) = delete;

    int argc() const;
    char** argv();

private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_pointers;
};
