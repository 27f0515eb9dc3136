#pragma once

#include "tools/src/Sound.h"

#include <vector>

namespace assets {

// The three looping tunes: title, climb and result.
class Music {
public:
    static std::vector<Sound> tracks();
};

} // namespace assets
