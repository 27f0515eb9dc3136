// Every test binary runs SDL headless, whether started by CTest or by hand.
#include "engine/platform/HeadlessDrivers.h"

namespace {
const bool s_headless = (engine::useHeadlessDrivers(), true);
}
