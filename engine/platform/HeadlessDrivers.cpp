/*
 * Fills in four environment variables that choose SDL's drivers.
 */
#include "engine/platform/HeadlessDrivers.h"

#include <cstdlib>

namespace engine {

void useHeadlessDrivers()
{
    const char* drivers[][2] = {{"SDL_VIDEODRIVER", "dummy"},
                                {"SDL_RENDER_DRIVER", "software"},
                                {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
                                {"SDL_AUDIODRIVER", "dummy"}};
    // The last argument, 0, makes setenv keep a value that is already set.
    for (auto& d : drivers)
        setenv(d[0], d[1], 0);
}

} // namespace engine
