#pragma once

#include "engine/platform/Letterbox.h"

#include <SDL.h>
#include <pixman.h>

#include <memory>

namespace engine {

// A window's own framebuffer (SDL's window surface; on X11 a shared-memory image) showing a frame of
// XRGB8888 pixels: scaled to fit with the nearest pixel, so pixel art stays sharp, and letterboxed in
// black. Only the frame's place is sent each time; the whole window, bars and all, once the surface is
// new (a resize, a change to or from fullscreen) or the window was exposed. A surface of another format
// gets each frame converted.
class WindowSurface {
public:
    // Null (and one log line) when the window has no framebuffer.
    static std::unique_ptr<WindowSurface> create(SDL_Window* window, pixman_image_t* frame);
    ~WindowSurface();
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    // Shows the frame as it is now.
    void show();

private:
    WindowSurface(SDL_Window* window, pixman_image_t* frame);
    static int watch(void* self, SDL_Event* event);
    // Takes the window's surface anew when it changed; false when there is none.
    bool takeSurface();
    void tellFailure(const char* what);

    SDL_Window* m_window;
    Uint32 m_windowId;
    pixman_image_t* m_frame;               // a view of the frame's pixels of our own, scaled through its transform
    SDL_Surface* m_frameSurface = nullptr; // the frame for SDL's blitter, into formats pixman cannot write
    SDL_Surface* m_surface = nullptr;      // SDL's, valid until the window's size changes
    void* m_surfacePixels = nullptr;
    int m_surfaceWidth = 0, m_surfaceHeight = 0;
    Uint32 m_surfaceFormat = SDL_PIXELFORMAT_RGB888;
    pixman_image_t* m_target = nullptr; // the surface for pixman, when it writes the surface's format
    Letterbox m_letterbox;
    bool m_wholeWindowDue = true;
    bool m_toldFailure = false;
};

} // namespace engine
