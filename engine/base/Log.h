#pragma once

namespace engine {

// The engine log: one line per call on standard error. `log` is for warnings and errors, always shown;
// `logDebug` is the game's own account of what it does, shown only while the log is verbose.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The engine's debug lines and the Android log's (below warnings) pass only while verbose. The engine
// starts verbose; the Android log until this is first called keeps its own default, which drops them.
void setVerbose(bool verbose);
bool isVerbose();

} // namespace engine
