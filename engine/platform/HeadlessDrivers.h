#pragma once

namespace engine {

// Points SDL at its display-less video, software rendering and silent audio drivers, unless the
// environment already names others. Without them SDL picks an offscreen GL path that is slow and
// large, or fails to open audio. Call before SDL starts.
void useHeadlessDrivers();

} // namespace engine
