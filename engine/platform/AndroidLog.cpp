/*
 * Lowers the log's minimum priority to verbose once per process, even when several threads call.
 */
#include "engine/platform/AndroidLog.h"

#include <android/log.h>

#include <mutex>

namespace engine {

void initAndroidLog()
{
    static std::once_flag once;
    std::call_once(once, [] { __android_log_set_minimum_priority(ANDROID_LOG_VERBOSE); });
}

} // namespace engine
