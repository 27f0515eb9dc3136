#include "jni/NativeStart.h"

#include "engine/platform/AndroidLog.h"

#include <android/log.h>

void startNativeGame()
{
    engine::initAndroidLog(); // before the first line, or a Linux host drops it
    __android_log_print(ANDROID_LOG_DEBUG, "main", "starting the native game");
}
