// The floor of start-up: an SDL program that starts the same headless drivers, makes a 640 × 960
// software frame, clears and draws it once, and ends. With --window it opens a 640 × 960 window on the
// display instead and shows one cleared frame through the window's own surface, as the game does (on X11
// the shared-memory image rather than a GL texture).
#include "engine/platform/HeadlessDrivers.h"

#include <SDL.h>

#include <cstring>

namespace {

int headless()
{
    engine::useHeadlessDrivers();
    if (SDL_Init(0) != 0)
        return 1;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!renderer)
        return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    SDL_Quit();
    return 0;
}

int window()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 960, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface)
        return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const int shown = SDL_UpdateWindowSurface(window);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return shown == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return argc > 1 && std::strcmp(argv[1], "--window") == 0 ? window() : headless();
}
