#include "engine/platform/ImageFile.h"

#include "engine/base/Log.h"

#include <png.h>
#ifdef SKANDOR_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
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
    if (std::fseek(file, 0, SEEK_END) == 0) { // a regular file: its size known, read without regrowing
        const long size = std::ftell(file);
        if (size > 0)
            bytes.reserve(size_t(size));
        std::rewind(file);
    }
    char buffer[64 * 1024];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, n);
    const bool whole = !std::ferror(file);
    std::fclose(file);
    return whole;
}

// A chunk's length and a checksum are stored most significant byte first.
uint32_t bigEndian(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Walks a PNG's chunks to its end marker without decoding anything, so that a file cut short is found
// when it is opened, not only when its pixels are first needed.
bool endsWhole(const std::string& bytes)
{
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const auto* header = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            return true;
        const uint32_t length = bigEndian(header);
        if (length > 0x7fffffffUL)
            return false;
        at += 12 + size_t(length); // length, type, data, checksum
    }
    return false;
}

#ifdef SKANDOR_LIBDEFLATE
uint8_t paeth(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    return uint8_t(toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft);
}

// Undoes a row's filter from `filtered` into `row` (which may start before it in the same memory: each
// byte is read before any write reaches it), given the row above as decoded (null for the first).
bool unfilter(uint8_t filter, const uint8_t* filtered, uint8_t* row, const uint8_t* above, size_t length)
{
    constexpr size_t kPixel = 4;
    switch (filter) {
    case 0:
        std::memmove(row, filtered, length);
        return true;
    case 1:
        for (size_t i = 0; i < length; ++i)
            row[i] = uint8_t(filtered[i] + (i >= kPixel ? row[i - kPixel] : 0));
        return true;
    case 2:
        for (size_t i = 0; i < length; ++i)
            row[i] = uint8_t(filtered[i] + (above ? above[i] : 0));
        return true;
    case 3:
        for (size_t i = 0; i < length; ++i)
            row[i] = uint8_t(filtered[i] + ((i >= kPixel ? row[i - kPixel] : 0) + (above ? above[i] : 0)) / 2);
        return true;
    case 4:
        for (size_t i = 0; i < length; ++i)
            row[i] = uint8_t(filtered[i] + paeth(i >= kPixel ? row[i - kPixel] : 0, above ? above[i] : 0,
                                                 i >= kPixel && above ? above[i - kPixel] : 0));
        return true;
    default:
        return false;
    }
}

// The layout of the game's own pictures (8-bit RGBA, rows one after another, not interlaced) inflated by
// libdeflate, several times faster than zlib on an atlas, straight into the pixels: the stream holds
// each row behind a filter byte, which the room past the rows makes fit, and each row is then unfiltered
// down to its place. False, the pixels unspecified, for anything else and at any doubt (a checksum, an
// unknown critical chunk): libpng then reads the file and names what is wrong.
bool inflateInPlace(const std::string& file, int width, int height, uint8_t* pixels, int pitch)
{
    const size_t rowBytes = size_t(width) * 4;
    if (size_t(pitch) != rowBytes)
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    std::string stream;
    bool header = false, ended = false;
    for (size_t at = 8; !ended && at + 12 <= file.size();) {
        const uint32_t length = bigEndian(bytes + at);
        if (length > file.size() - at - 12)
            return false;
        const uint8_t* type = bytes + at + 4;
        const uint8_t* data = type + 4;
        if (libdeflate_crc32(0, type, length + 4) != bigEndian(data + length))
            return false;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (header)
                return false;
            // Width and height were read by libpng; depth 8, RGBA, deflate, adaptive filters, no interlace.
            header = length == 13 && std::memcmp(data + 8, "\x08\x06\x00\x00\x00", 5) == 0;
            if (!header)
                return false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            stream.append(reinterpret_cast<const char*>(data), length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (!(type[0] & 0x20)) {
            return false; // a critical chunk this layout does not have
        }
        at += 12 + size_t(length);
    }
    if (!header || !ended)
        return false;
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    const bool inflated =
        inflater && libdeflate_zlib_decompress(inflater, stream.data(), stream.size(), pixels,
                                               (rowBytes + 1) * size_t(height), nullptr) == LIBDEFLATE_SUCCESS;
    libdeflate_free_decompressor(inflater);
    if (!inflated)
        return false;
    for (size_t y = 0; y < size_t(height); ++y) {
        uint8_t* row = pixels + y * rowBytes;
        const uint8_t* filtered = pixels + y * (rowBytes + 1);
        if (!unfilter(filtered[0], filtered + 1, row, y > 0 ? row - rowBytes : nullptr, rowBytes))
            return false;
    }
    return true;
}
#endif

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
#ifdef SKANDOR_LIBDEFLATE
    if (inflateInPlace(r.bytes, m_width, m_height, pixels, pitch))
        return true;
#endif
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
