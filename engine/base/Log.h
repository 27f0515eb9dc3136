#pragma once

namespace engine {

// The engine log: one line per call on standard error.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
