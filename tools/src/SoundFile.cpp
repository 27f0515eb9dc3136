/*
 * Turns float samples into an MP3 in two steps: a WAV is written to disk, then an external encoder
 * is started on it and waited for. Failures that are detected at either step surface as
 * std::runtime_error.
 */
#include "tools/src/SoundFile.h"

#include "tools/src/Synth.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace assets {

namespace {

// Low byte first, as WAV requires, whatever the host's byte order: 44100 (0xAC44) goes out as 44
// AC.
void put16(std::ofstream& out, uint16_t v)
{
    char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v)
{
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

} // namespace

void SoundFile::writeWav(const std::vector<float>& samples, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);          // format chunk size
    put16(out, 1);           // PCM
    put16(out, 1);           // mono
    put32(out, Synth::kSampleRate);
    put32(out, Synth::kSampleRate * 2);
    put16(out, 2);           // bytes per frame
    put16(out, 16);          // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : samples)
        put16(out, uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void SoundFile::encode(const std::string& wavPath, const std::string& mp3Path) const
{
    // Arguments go straight to the program, never through a shell.
    std::vector<std::string> args = {m_lamePath, "--quiet", "--noreplaygain", "-q", "2", "-b", "96", "-m", "m",
                                     wavPath,    mp3Path};
    // These pointers lead into the strings of args, which must stay alive and unchanged until the
    // spawn; the list must end in null.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int error = posix_spawn(&pid, m_lamePath.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        throw std::runtime_error("cannot start " + m_lamePath + " for " + mp3Path);
    int status = 0;
    // The exit code has meaning only after a normal exit, so the tests run in this order; death by
    // a signal counts as failure.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(m_lamePath + " failed to encode " + mp3Path);
}

void SoundFile::writeMp3(const std::vector<float>& samples, const std::string& wavPath,
                         const std::string& mp3Path) const
{
    // The stream closes when writeWav returns, before the encoder opens the file.
    writeWav(samples, wavPath);
    encode(wavPath, mp3Path);
}

} // namespace assets
