/*
 * Writes small WAV files byte by byte and makes the folders that hold them, so that the audio
 * tests need no stored sound files.
 */
#include "ToneFile.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr double PI = 3.14159265358979323846;

// WAV stores the low byte first, whatever the machine's own order: 22050 (0x5622) is written as 22
// 56.
void put16(std::ofstream& out, uint16_t value)
{
    char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t value)
{
    put16(out, static_cast<uint16_t>(value & 0xffff));
    put16(out, static_cast<uint16_t>(value >> 16));
}

} // namespace

std::filesystem::path makeSoundDir(const char* name)
{
    // The process id keeps test programs running at the same time apart. A folder left under the
    // same name is emptied first.
    auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void writeToneWav(const std::filesystem::path& path, float seconds)
{
    const uint32_t rate = 22050;
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size counts all that follows these first 8 bytes: 36 bytes of header and 2 per sample.
    // Half a second has 11025 samples, which gives 22086.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(4000 * std::sin(2 * PI * 440 * i / rate))));
}
