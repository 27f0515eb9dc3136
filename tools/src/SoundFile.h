#pragma once

#include <string>
#include <vector>

namespace assets {

// Writes synthesised samples as a 16-bit mono WAV and encodes it to MP3 with the lame program.
class SoundFile {
public:
    explicit SoundFile(std::string lamePath) : m_lamePath(std::move(lamePath)) {}

    // Throws std::runtime_error when writing or encoding fails.
    void writeMp3(const std::vector<float>& samples, const std::string& wavPath, const std::string& mp3Path) const;

    static void writeWav(const std::vector<float>& samples, const std::string& path);

private:
    void encode(const std::string& wavPath, const std::string& mp3Path) const;

    std::string m_lamePath;
};

} // namespace assets
