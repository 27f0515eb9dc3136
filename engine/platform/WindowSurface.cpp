#include "engine/platform/WindowSurface.h"

#include "engine/base/Log.h"

#include <cstring>

namespace engine {

namespace {

// The surface formats pixman writes itself, converting as it scales; zero for the others.
pixman_format_code_t pixmanFormat(Uint32 format)
{
    switch (format) {
    case SDL_PIXELFORMAT_RGB888:
        return PIXMAN_x8r8g8b8; // the frame's own
    case SDL_PIXELFORMAT_ARGB8888:
        return PIXMAN_a8r8g8b8;
    case SDL_PIXELFORMAT_BGR888:
        return PIXMAN_x8b8g8r8; // a page's canvas
    case SDL_PIXELFORMAT_ABGR8888:
        return PIXMAN_a8b8g8r8;
    case SDL_PIXELFORMAT_RGBX8888:
        return PIXMAN_r8g8b8x8;
    case SDL_PIXELFORMAT_RGBA8888:
        return PIXMAN_r8g8b8a8;
    case SDL_PIXELFORMAT_BGRX8888:
        return PIXMAN_b8g8r8x8;
    case SDL_PIXELFORMAT_BGRA8888:
        return PIXMAN_b8g8r8a8;
    case SDL_PIXELFORMAT_RGB565:
        return PIXMAN_r5g6b5;
    case SDL_PIXELFORMAT_BGR565:
        return PIXMAN_b5g6r5;
    default:
        return pixman_format_code_t(0);
    }
}

} // namespace

std::unique_ptr<WindowSurface> WindowSurface::create(SDL_Window* window, pixman_image_t* frame)
{
    // On X11 SDL would show the surface through a GL texture (without a GPU driver, Mesa's software GL):
    // the shared-memory image is one copy and no GL state a frame. SDL_FRAMEBUFFER_ACCELERATION, when set,
    // still decides.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<WindowSurface> surface(new WindowSurface(window, frame));
    if (!surface->m_frame || !surface->m_frameSurface) {
        log("cannot show a frame in the window: %s", SDL_GetError());
        return nullptr;
    }
    if (!surface->takeSurface())
        return nullptr;
    return surface;
}

WindowSurface::WindowSurface(SDL_Window* window, pixman_image_t* frame)
    : m_window(window)
    , m_windowId(SDL_GetWindowID(window))
    , m_frame(pixman_image_create_bits(PIXMAN_x8r8g8b8, pixman_image_get_width(frame), pixman_image_get_height(frame),
                                       pixman_image_get_data(frame), pixman_image_get_stride(frame)))
    , m_frameSurface(SDL_CreateRGBSurfaceWithFormatFrom(pixman_image_get_data(frame), pixman_image_get_width(frame),
                                                        pixman_image_get_height(frame), 32,
                                                        pixman_image_get_stride(frame), SDL_PIXELFORMAT_RGB888))
{
    if (m_frame)
        pixman_image_set_filter(m_frame, PIXMAN_FILTER_NEAREST, nullptr, 0);
    SDL_AddEventWatch(watch, this);
}

WindowSurface::~WindowSurface()
{
    SDL_DelEventWatch(watch, this);
    if (m_target)
        pixman_image_unref(m_target);
    if (m_frame)
        pixman_image_unref(m_frame);
    SDL_FreeSurface(m_frameSurface);
}

int WindowSurface::watch(void* self, SDL_Event* e)
{
    auto* surface = static_cast<WindowSurface*>(self);
    if (e->type == SDL_WINDOWEVENT && e->window.windowID == surface->m_windowId &&
        (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        surface->m_wholeWindowDue = true;
    return 0;
}

bool WindowSurface::takeSurface()
{
    // SDL makes the surface anew after a resize; asking is cheap while it has not.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface) {
        tellFailure("the window has no surface to show the frame on");
        m_surface = nullptr;
        return false;
    }
    // The last surface may be gone (SDL frees it on a resize): compared, never read.
    const Uint32 format = surface->format->format;
    if (surface == m_surface && surface->pixels == m_surfacePixels && surface->w == m_surfaceWidth &&
        surface->h == m_surfaceHeight && format == m_surfaceFormat)
        return true;
    if (format != m_surfaceFormat && format != SDL_PIXELFORMAT_RGB888)
        logDebug("the window's surface is %s: each frame is converted to it", SDL_GetPixelFormatName(format));
    m_surface = surface;
    m_surfacePixels = surface->pixels;
    m_surfaceWidth = surface->w;
    m_surfaceHeight = surface->h;
    m_surfaceFormat = format;
    m_wholeWindowDue = true;
    if (m_target)
        pixman_image_unref(m_target);
    m_target = nullptr;
    if (const pixman_format_code_t code = pixmanFormat(format))
        m_target = pixman_image_create_bits(code, surface->w, surface->h, static_cast<uint32_t*>(surface->pixels),
                                            surface->pitch);

    const Size frame(float(pixman_image_get_width(m_frame)), float(pixman_image_get_height(m_frame)));
    m_letterbox = Letterbox::fit(frame, Size(float(surface->w), float(surface->h)));
    if (m_letterbox.width == int(frame.width) && m_letterbox.height == int(frame.height)) {
        pixman_image_set_transform(m_frame, nullptr); // pixel for pixel: a plain copy
    } else {
        // From the window's pixels to the frame's: each shows the frame pixel under its centre.
        pixman_transform_t t;
        pixman_transform_init_scale(&t, pixman_double_to_fixed(double(frame.width) / m_letterbox.width),
                                    pixman_double_to_fixed(double(frame.height) / m_letterbox.height));
        pixman_image_set_transform(m_frame, &t);
    }
    return true;
}

void WindowSurface::show()
{
    if (!takeSurface())
        return;
    const Letterbox& box = m_letterbox;
    if (box.width <= 0 || box.height <= 0)
        return; // a window of no size shows nothing
    SDL_Rect place = {box.x, box.y, box.width, box.height};
    const bool whole = m_wholeWindowDue;
    m_wholeWindowDue = false;
    if (whole && (box.width < m_surface->w || box.height < m_surface->h))
        SDL_FillRect(m_surface, nullptr, SDL_MapRGB(m_surface->format, 0, 0, 0)); // the bars, the frame over them
    if (m_target)
        pixman_image_composite32(PIXMAN_OP_SRC, m_frame, nullptr, m_target, 0, 0, 0, 0, box.x, box.y, box.width,
                                 box.height);
    else if (SDL_BlitScaled(m_frameSurface, nullptr, m_surface, &place) != 0)
        return tellFailure("cannot show the frame in the window");
    const int sent = whole ? SDL_UpdateWindowSurface(m_window) : SDL_UpdateWindowSurfaceRects(m_window, &place, 1);
    if (sent != 0) {
        // Resized since the surface was taken: the next frame takes the new one, and sends it whole.
        m_wholeWindowDue = true;
        return;
    }
    m_toldFailure = false;
}

void WindowSurface::tellFailure(const char* what)
{
    // Once, not every frame, until a frame shows again.
    if (!m_toldFailure)
        log("%s: %s", what, SDL_GetError());
    m_toldFailure = true;
}

} // namespace engine
