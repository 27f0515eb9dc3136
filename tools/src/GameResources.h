#pragma once

#include "tools/src/Atlas.h"

#include <map>
#include <string>

namespace assets {

// Everything the game loads by name, built from the art files and code, written under one resource root:
// images/ (atlases and single pictures), particle/, sounds/ and fonts/.
class GameResources {
public:
    struct Inputs {
        std::string artDir;      // holds palette.txt and sprites/*.txt
        std::string fontDir;     // the Mplus faces, for the words painted into the art
        std::string pixelFont;   // the screens' pixel font
        std::string lamePath;    // the MP3 encoder
        std::string workDir;     // scratch space for the WAV files
    };

    explicit GameResources(Inputs inputs) : m_inputs(std::move(inputs)) {}

    // Throws on any fault: a malformed art file, a missing font, a failed encode.
    void write(const std::string& outDir);

private:
    std::map<std::string, Canvas> loadSprites() const;
    void writeImages(const std::string& dir, const std::map<std::string, Canvas>& sprites);
    void writeParticle(const std::string& dir) const;
    void writeSounds(const std::string& dir) const;
    void writeFont(const std::string& dir) const;

    Inputs m_inputs;
};

} // namespace assets
