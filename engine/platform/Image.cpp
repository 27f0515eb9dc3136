#include "engine/platform/Image.h"

#include "engine/base/Log.h"
#include "engine/platform/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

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
    if (!file.decodeInto(decoded.data(), decoded.getWidth() * 4))
        return false;
    *this = std::move(decoded);
    return true;
}

namespace {

// An SDL stream that collects what is written, so the file is written by us and every failure of the
// disk is seen.
struct ByteSink {
    std::string bytes;
    Sint64 position = 0;

    // Closing the stream frees it, not the sink.
    SDL_RWops* open()
    {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw)
            return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = this;
        rw->size = [](SDL_RWops* self) { return Sint64(of(self).bytes.size()); };
        rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
            ByteSink& sink = of(self);
            const Sint64 size = Sint64(sink.bytes.size());
            const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? sink.position : size;
            if (base + offset < 0 || base + offset > size)
                return SDL_SetError("seek outside the image");
            return sink.position = base + offset;
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
            ByteSink& sink = of(self);
            const size_t length = size * count;
            const size_t at = size_t(sink.position);
            if (at + length > sink.bytes.size())
                sink.bytes.resize(at + length);
            sink.bytes.replace(at, length, static_cast<const char*>(data), length);
            sink.position += Sint64(length);
            return count;
        };
        rw->close = [](SDL_RWops* self) {
            SDL_FreeRW(self);
            return 0;
        };
        return rw;
    }
    static ByteSink& of(SDL_RWops* rw) { return *static_cast<ByteSink*>(rw->hidden.unknown.data1); }
};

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

} // namespace

bool Image::savePng(const std::string& path) const
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_pixels.data()), m_width, m_height,
                                                              32, m_width * 4, SDL_PIXELFORMAT_ABGR8888);
    ByteSink png;
    SDL_RWops* sink = surface ? png.open() : nullptr;
    const bool encoded = sink && IMG_SavePNG_RW(surface, sink, 1) == 0;
    if (surface)
        SDL_FreeSurface(surface);
    if (!encoded) {
        log("cannot save image %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    if (!writeWholeFile(path, png.bytes)) {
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
