#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A picture file opened for decoding: its size is known first, then its pixels are decoded once,
// straight into memory the caller gives (a texture's own, at start-up), as straight-alpha RGBA8 rows,
// top row first. PNG files only, read by libpng.
class ImageFile {
public:
    ImageFile();
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Pictures are at most this many pixels a side.
    static constexpr unsigned kMaxSide = 8192;

    // False (and one log line) when the file cannot be read or is no PNG picture of at least one and
    // at most kMaxSide pixels a side.
    bool open(const std::string& path);
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    // pitch: bytes from one row to the next, at least width × 4; pixels: Renderer::writerBytes(height,
    // pitch) of them. False (and one log line) when the pixels cannot be decoded, e.g. a file cut short.
    bool decodeInto(uint8_t* pixels, int pitch);

private:
    struct Reader;

    std::string m_path;
    std::unique_ptr<Reader> m_reader; // from open to decodeInto
    int m_width = 0, m_height = 0;
};

} // namespace engine
