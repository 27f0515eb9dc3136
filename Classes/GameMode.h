#pragma once

#include <cstdint>

// Chooses the best-score table and the resource-name suffix of a run. Every screen starts Normal.
enum class GameMode : int32_t
{
    Normal = 0,
    Premium = 1,
};
