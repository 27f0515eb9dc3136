#include "engine/platform/PngWriter.h"

#include "engine/base/Log.h"
#include "engine/base/WriteAll.h"
#include "engine/platform/PixelBuffer.h"

#include <png.h>
#ifdef SKANDOR_LIBDEFLATE
#include <libdeflate.h>
#else
#include <zlib.h>
#endif

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// The whole of bytes in a file at path, or false with errno set (a partial regular file is removed).
bool writeWholeFile(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    int error = writeAll(fd, bytes) ? 0 : errno;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A full disk may only say so when the data leaves the cache.
    if (!error && regular && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (error && regular)
        ::unlink(path.c_str());
    errno = error;
    return !error;
}

// Bytes not cleared first, and not mapped at once either: fresh pages are only given out as they are
// written, and a frame's deflate bound is 1.8 MB, its stream a twentieth of that.
struct Buffer {
    explicit Buffer(size_t capacity)
        : bytes(new uint8_t[capacity])
        , size(capacity)
    {}
    std::unique_ptr<uint8_t[]> bytes;
    size_t size;
};

// The rows as a PNG's image data: each row behind its filter byte (none), in the file's channel order.
// Empty when there is no memory for it.
PixelBuffer imageData(const uint8_t* pixels, int width, int height, int pitch, PngWriter::Layout layout)
{
    const size_t channels = layout == PngWriter::Layout::Rgba ? 4 : 3;
    PixelBuffer data((1 + size_t(width) * channels) * size_t(height));
    uint8_t* out = data.data();
    if (!out)
        return data;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + size_t(y) * size_t(pitch);
        *out++ = 0;
        if (layout == PngWriter::Layout::Rgba) {
            std::memcpy(out, row, size_t(width) * 4);
            out += size_t(width) * 4;
        } else if (layout == PngWriter::Layout::OpaqueRgba) {
            for (const uint8_t* p = row; p != row + size_t(width) * 4; p += 4, out += 3)
                out[0] = p[0], out[1] = p[1], out[2] = p[2];
        } else {
            const auto* words = reinterpret_cast<const uint32_t*>(row);
            for (const uint32_t* w = words; w != words + width; ++w, out += 3)
                out[0] = uint8_t(*w >> 16), out[1] = uint8_t(*w >> 8), out[2] = uint8_t(*w);
        }
    }
    return data;
}

// The image data as one zlib stream at the fastest level (libdeflate's is about twice zlib's speed);
// empty when it fails.
Buffer compress(const PixelBuffer& data)
{
#ifdef SKANDOR_LIBDEFLATE
    libdeflate_compressor* compressor = data.data() ? libdeflate_alloc_compressor(1) : nullptr;
    Buffer stream(compressor ? libdeflate_zlib_compress_bound(compressor, data.size()) : 0);
    stream.size = compressor
                      ? libdeflate_zlib_compress(compressor, data.data(), data.size(), stream.bytes.get(), stream.size)
                      : 0;
    libdeflate_free_compressor(compressor);
#else
    Buffer stream(data.data() ? compressBound(uLong(data.size())) : 0);
    uLongf length = stream.size;
    stream.size =
        data.data() && compress2(stream.bytes.get(), &length, data.data(), uLong(data.size()), 1) == Z_OK ? length : 0;
#endif
    return stream;
}

// The picture as a PNG file's bytes, its chunks written by libpng. False when libpng fails.
bool encode(png_structp png, png_infop info, int width, int height, PngWriter::Layout layout, const Buffer& stream,
            std::string& bytes)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(
        png, &bytes,
        [](png_structp self, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(self))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 layout == PngWriter::Layout::Rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), stream.bytes.get(), stream.size);
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    return true;
}

} // namespace

bool PngWriter::save(const std::string& path, const uint8_t* pixels, int width, int height, int pitch, Layout layout)
{
    if (width <= 0 || height <= 0) {
        log("cannot save image %s: %d x %d pixels is no picture", path.c_str(), width, height);
        return false;
    }
    const Buffer stream = compress(imageData(pixels, width, height, pitch, layout));
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool encoded = info && stream.size > 0 && encode(png, info, width, height, layout, stream, bytes);
    png_destroy_write_struct(&png, &info);
    if (!encoded) {
        log("cannot save image %s: the PNG encoder failed", path.c_str());
        return false;
    }
    if (!writeWholeFile(path, bytes)) {
        log("cannot save image %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace engine
