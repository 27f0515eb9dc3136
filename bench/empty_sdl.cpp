// The floor of start-up: an SDL program that starts the same headless drivers, makes a 640 × 960
// software frame, clears and draws it once, and ends.
#include "engine/platform/HeadlessDrivers.h"

#include <SDL.h>

int main()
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
