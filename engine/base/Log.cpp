#include "engine/base/Log.h"

#include "engine/base/QuietStderr.h"

#include <android/log.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace engine {

namespace {

bool s_verbose = true;

void writeLine(const char* format, va_list args)
{
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    const std::string text = std::string(line) + '\n';
    std::fflush(stderr); // after whatever the program printed through stdio before
    // Straight to the terminal, even while the system libraries' chatter is hidden.
    const int fd = QuietStderr::terminal();
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
}

} // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

void logDebug(const char* format, ...)
{
    if (!s_verbose)
        return;
    va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

void setVerbose(bool verbose)
{
    s_verbose = verbose;
    // On a Linux host the Android log drops debug lines unless told otherwise.
    __android_log_set_minimum_priority(verbose ? ANDROID_LOG_VERBOSE : ANDROID_LOG_WARN);
}

bool isVerbose()
{
    return s_verbose;
}

} // namespace engine
