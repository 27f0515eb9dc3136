/*
 * Puts a callback in place of the Android logger and gathers each line in one static list.
 */
#include "AndroidLogCapture.h"

#include <android/log.h>

namespace {

std::vector<AndroidLogCapture::Line> s_lines;

void collect(const struct __android_logger_data* data, const char* message)
{
    s_lines.push_back({data->priority, data->tag ? data->tag : "", message});
}

} // namespace

void AndroidLogCapture::install()
{
    __android_log_set_minimum_priority(ANDROID_LOG_VERBOSE);
    __android_log_set_logger(collect);
}

std::vector<AndroidLogCapture::Line> AndroidLogCapture::take()
{
    std::vector<Line> lines;
    // The swap empties the shared list, so a line is handed out once.
    lines.swap(s_lines);
    return lines;
}
