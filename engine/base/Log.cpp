#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void log(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", line);
}

} // namespace engine
