/*
 * Writes a small PNG and a plist describing frames in it, and keeps what the writers return for
 * tests to load. The constructor writes the texture first because its path goes into the plist.
 * Frames are strings of key and dict pairs, so joining them yields the contents of the frames
 * dict.
 */
#pragma once

#include "ResourceFiles.h"

#include <string>

// A 16 × 8 pixel atlas texture whose pixels encode their own position, and an atlas over it with an
// untrimmed, a rotated and a trimmed frame.
class AtlasFiles : public ResourceFiles {
public:
    AtlasFiles()
    {
        // Pixel (5, 3) becomes 0x050300ff, so a sampled colour tells which texel it came from.
        texture = writePng("atlas.png", 16, 8, [](int x, int y) { return uint32_t(x << 24 | y << 16 | 0xff); });
        atlas = writeAtlas("atlas.plist", texture,
                           frame("plain.png", 0, 0, 4, 6) + frame("turned.png", 4, 0, 6, 2, "<true/>") +
                               frame("trimmed.png", 8, 0, 4, 4, "<false/>", "1", "-1", 8, 6));
    }

    // An original size of 0 means untrimmed and falls back to the frame's own size: plain.png gets
    // 4 × 6. Arguments go in unescaped, so rotated must be a whole element.
    static std::string frame(const std::string& name, int x, int y, int w, int h, const std::string& rotated = "<false/>",
                             const std::string& offsetX = "0", const std::string& offsetY = "0", int originalW = 0,
                             int originalH = 0)
    {
        auto integer = [](const char* key, int v) {
            return std::string("<key>") + key + "</key><integer>" + std::to_string(v) + "</integer>";
        };
        return "<key>" + name + "</key><dict>" + integer("x", x) + integer("y", y) + integer("width", w) +
               integer("height", h) + "<key>rotated</key>" + rotated + "<key>offsetX</key><real>" + offsetX +
               "</real><key>offsetY</key><real>" + offsetY + "</real>" +
               integer("originalWidth", originalW ? originalW : w) +
               integer("originalHeight", originalH ? originalH : h) + "</dict>";
    }

    std::string writeAtlas(const std::string& name, const std::string& texturePath, const std::string& frames) const
    {
        return writePlist(name, "<dict><key>texture</key><string>" + texturePath +
                                    "</string><key>frames</key><dict>" + frames + "</dict></dict>");
    }

    std::string texture;
    std::string atlas;
};
