/*
 * Keeps the Java VM in its holder as the library loads.
 */
#include "Classes/Native/JavaVMHolder.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JavaVMHolder::set(vm);
    return JNI_VERSION_1_6;
}
