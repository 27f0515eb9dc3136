#pragma once

#include <jni.h>

// The Java VM that loaded the game, kept from the library's load hook.
// Null when the game runs without a Java host.
class JavaVMHolder
{
public:
    static JavaVM* get();
    static void set(JavaVM* vm);
};
