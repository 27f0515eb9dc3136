#include "engine/platform/Image.h"

#include "engine/base/Log.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/Renderer.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

Image::Image(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height * 4, 0) {}

bool Image::load(const std::string& path)
{
    ImageFile file;
    if (!file.open(path))
        return false;
    Image decoded(file.getWidth(), file.getHeight());
    const size_t size = decoded.m_pixels.size();
    decoded.m_pixels.resize(Renderer::writerBytes(decoded.m_height, decoded.m_width * 4));
    if (!file.decodeInto(decoded.data(), decoded.getWidth() * 4))
        return false;
    decoded.m_pixels.resize(size);
    *this = std::move(decoded);
    return true;
}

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

// Rows of RGBA pixels as PNG into bytes: at zlib's fastest level, rows unfiltered (the flat colours of a
// frame still pack well, and a frame is saved in a few milliseconds rather than tens), without the alpha
// when every pixel is opaque. False when libpng fails.
bool encodePng(png_structp png, png_infop info, const uint8_t* pixels, int width, int height, bool opaque,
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
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (opaque)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels + size_t(y) * size_t(width) * 4);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool Image::savePng(const std::string& path) const
{
    bool opaque = true;
    for (size_t i = 3; i < m_pixels.size() && opaque; i += 4)
        opaque = m_pixels[i] == 255;
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool encoded = info && m_width > 0 && m_height > 0 &&
                         encodePng(png, info, m_pixels.data(), m_width, m_height, opaque, bytes);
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

uint32_t Image::pixel(int x, int y) const
{
    const uint8_t* p = m_pixels.data() + (size_t(y) * m_width + x) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Image::setPixel(int x, int y, uint32_t rgba)
{
    uint8_t* p = m_pixels.data() + (size_t(y) * m_width + x) * 4;
    p[0] = uint8_t(rgba >> 24);
    p[1] = uint8_t(rgba >> 16);
    p[2] = uint8_t(rgba >> 8);
    p[3] = uint8_t(rgba);
}

} // namespace engine
