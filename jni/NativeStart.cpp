/*
 * Writes one debug line to the Android log at start.
 */
#include "jni/NativeStart.h"

#include <android/log.h>

void startNativeGame()
{
    __android_log_print(ANDROID_LOG_DEBUG, "main", "starting the native game");
}
