#pragma once

#include <jni.h>

#include <string>
#include <string_view>

// Java strings hold UTF-16; the game's texts are UTF-8. Converting through UTF-16 keeps characters
// outside the Basic Multilingual Plane (emoji) intact, which the JNI's own "UTF" calls do not.
// Malformed UTF-8 or unpaired surrogates become U+FFFD.
class JavaString
{
public:
    // A new local reference, or null with a Java exception pending when the VM is out of memory.
    static jstring fromUtf8(JNIEnv* env, std::string_view text);
    // A null string gives an empty text; so does a VM out of memory, with its exception left pending.
    static std::string toUtf8(JNIEnv* env, jstring string);
};
