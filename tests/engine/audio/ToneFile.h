#pragma once

#include <filesystem>

// Real sound files for audio tests.

// An empty directory of its own under the system temp directory.
std::filesystem::path makeSoundDir(const char* name);
// A 16-bit mono PCM WAV holding a quiet sine tone.
void writeToneWav(const std::filesystem::path& path, float seconds);
