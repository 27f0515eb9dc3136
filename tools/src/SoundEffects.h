#pragma once

#include "tools/src/Sound.h"

#include <vector>

namespace assets {

// The six short effects: death, two footsteps, jump, spin and the button confirmation.
class SoundEffects {
public:
    static std::vector<Sound> all();
};

} // namespace assets
