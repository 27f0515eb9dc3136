#include "engine/platform/PngWriter.h"

#include "engine/base/Log.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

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
    int error = 0;
    for (size_t done = 0; done < bytes.size() && !error;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n == 0)
            error = ENOSPC;
        else if (errno != EINTR)
            error = errno;
    }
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

// The rows as PNG into bytes. False when libpng fails.
bool encode(png_structp png, png_infop info, const uint8_t* pixels, int width, int height, int pitch,
            PngWriter::Layout layout, std::string& bytes)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(
        png, &bytes,
        [](png_structp self, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(self))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    const bool alpha = layout == PngWriter::Layout::Rgba;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (layout == PngWriter::Layout::OpaqueRgba) {
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else if (layout == PngWriter::Layout::Xrgb) {
        const uint32_t word = 1;
        const bool littleEndian = *reinterpret_cast<const uint8_t*>(&word) == 1;
        if (littleEndian)
            png_set_bgr(png); // the bytes run B, G, R, X
        png_set_filler(png, 0, littleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels + size_t(y) * size_t(pitch));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool PngWriter::save(const std::string& path, const uint8_t* pixels, int width, int height, int pitch, Layout layout)
{
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool encoded =
        info && width > 0 && height > 0 && encode(png, info, pixels, width, height, pitch, layout, bytes);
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
