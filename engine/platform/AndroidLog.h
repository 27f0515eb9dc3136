#pragma once

namespace engine {

// Lets the Android log pass every priority: on a Linux host it would drop the game's debug lines.
// Safe to call more than once; only the first call does anything.
void initAndroidLog();

} // namespace engine
