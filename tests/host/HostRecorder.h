#pragma once

#include <jni.h>

#include <string>
#include <vector>

// Reads back what the recording host class received: per request, the method name and then each
// argument, separated by U+001F, a null argument as U+0000, exactly as Java encoded it in UTF-8.
class HostRecorder
{
public:
    static std::vector<std::string> take(JNIEnv* env);
};
