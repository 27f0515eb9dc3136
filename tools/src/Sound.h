#pragma once

#include <string>
#include <vector>

namespace assets {

// A finished sound: its file name in sounds/ and its samples.
struct Sound {
    std::string fileName;
    std::vector<float> samples;
};

} // namespace assets
