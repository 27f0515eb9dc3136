// The Android log functions the game calls, for the browser build: each line goes to the console
// (the browser's, or node's standard error), tagged and with its priority, as logcat shows it.
#include <android/log.h>

#include <emscripten/emscripten.h>

#include <cstdarg>
#include <cstdio>

namespace {

int s_minimum = ANDROID_LOG_DEFAULT; // everything, as Debian's liblog prints it

int consoleFlags(int priority)
{
    if (priority >= ANDROID_LOG_ERROR)
        return EM_LOG_CONSOLE | EM_LOG_ERROR;
    if (priority == ANDROID_LOG_WARN)
        return EM_LOG_CONSOLE | EM_LOG_WARN;
    return EM_LOG_CONSOLE;
}

char priorityLetter(int priority)
{
    static const char letters[] = "??VDIWEF";
    return priority >= 0 && priority < int(sizeof letters - 1) ? letters[priority] : '?';
}

} // namespace

extern "C" {

int __android_log_write(int prio, const char* tag, const char* text)
{
    if (prio < s_minimum)
        return 0;
    // The text goes through %s: what the game logs is never taken as a format.
    emscripten_log(consoleFlags(prio), "%c/%s: %s", priorityLetter(prio), tag ? tag : "", text ? text : "");
    return 1;
}

int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap)
{
    char line[1024];
    std::vsnprintf(line, sizeof line, fmt, ap);
    return __android_log_write(prio, tag, line);
}

int __android_log_print(int prio, const char* tag, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int written = __android_log_vprint(prio, tag, fmt, ap);
    va_end(ap);
    return written;
}

int __android_log_set_minimum_priority(int priority)
{
    const int previous = s_minimum;
    s_minimum = priority;
    return previous;
}

} // extern "C"
