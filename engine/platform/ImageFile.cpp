#include "engine/platform/ImageFile.h"

#include "engine/base/Log.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// The whole file; false when it cannot be read.
bool readWhole(const std::string& path, std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[64 * 1024];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, n);
    const bool whole = !std::ferror(file);
    std::fclose(file);
    return whole;
}

// Walks a PNG's chunks to its end marker without decoding anything, so that a file cut short is found
// when it is opened, not only when its pixels are first needed.
bool endsWhole(const std::string& bytes)
{
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const auto* header = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            return true;
        const size_t length = size_t(header[0]) << 24 | size_t(header[1]) << 16 | size_t(header[2]) << 8 | header[3];
        if (length > 0x7fffffffUL)
            return false;
        at += 12 + length; // length, type, data, checksum
    }
    return false;
}

} // namespace

// libpng's reader over the file's bytes in memory; its errors end up in `error`.
struct ImageFile::Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string bytes;
    size_t at = 0;
    std::string error;

    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }

    static void fail(png_structp png, png_const_charp message)
    {
        static_cast<Reader*>(png_get_error_ptr(png))->error = message;
        png_longjmp(png, 1);
    }
    static void read(png_structp png, png_bytep data, png_size_t length)
    {
        auto* self = static_cast<Reader*>(png_get_io_ptr(png));
        if (length > self->bytes.size() - self->at)
            png_error(png, "the file ends in the middle of a chunk");
        std::memcpy(data, self->bytes.data() + self->at, length);
        self->at += length;
    }
};

ImageFile::ImageFile() = default;

ImageFile::~ImageFile() = default;

bool ImageFile::open(const std::string& path)
{
    m_reader.reset();
    m_path = path;
    m_width = m_height = 0;
    auto reader = std::make_unique<Reader>();
    if (!readWhole(path, reader->bytes)) {
        log("cannot load image %s: it cannot be read", path.c_str());
        return false;
    }
    // The game's pictures are PNG. SDL2_image's readers of the other formats it would guess at lose
    // memory (SVG), make empty pictures (XCF) or ask for petabytes (XCF) on broken files.
    if (reader->bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(reader->bytes.data()), 0, 8) != 0) {
        log("cannot load image %s: it is no PNG file", path.c_str());
        return false;
    }
    if (!endsWhole(reader->bytes)) {
        log("cannot load image %s: the file ends before its last chunk", path.c_str());
        return false;
    }
    Reader& r = *reader;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, Reader::fail, [](png_structp, png_const_charp) {});
    r.info = r.png ? png_create_info_struct(r.png) : nullptr;
    if (!r.info) {
        log("cannot load image %s: out of memory", path.c_str());
        return false;
    }
    if (setjmp(png_jmpbuf(r.png)) != 0) {
        log("cannot load image %s: %s", path.c_str(), r.error.c_str());
        return false;
    }
    png_set_read_fn(r.png, &r, Reader::read);
    // Every chunk's own checksum is checked; zlib's second one over the same pixels would only cost.
    png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(r.png, r.info);
    const png_uint_32 width = png_get_image_width(r.png, r.info), height = png_get_image_height(r.png, r.info);
    if (width > kMaxSide || height > kMaxSide) {
        // A broken header would have the game fill gigabytes for one picture.
        log("cannot load image %s: %u x %u pixels is no picture", path.c_str(), width, height);
        return false;
    }
    m_width = int(width);
    m_height = int(height);
    m_reader = std::move(reader);
    return true;
}

bool ImageFile::decodeInto(uint8_t* pixels, int pitch)
{
    if (!m_reader)
        return false;
    const std::unique_ptr<Reader> reader = std::move(m_reader); // done either way
    Reader& r = *reader;
    std::vector<png_bytep> rows(static_cast<size_t>(m_height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = pixels + y * size_t(pitch);
    if (setjmp(png_jmpbuf(r.png)) != 0) {
        log("cannot load image %s: %s", m_path.c_str(), r.error.c_str());
        return false;
    }
    // Whatever the file holds, as 8-bit RGBA.
    png_set_expand(r.png);
    png_set_scale_16(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_add_alpha(r.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    png_read_image(r.png, rows.data());
    png_read_end(r.png, nullptr);
    return true;
}

} // namespace engine
