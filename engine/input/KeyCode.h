#pragma once

namespace engine {

// Keys that reach the game. A phone has only the back key; the numbering is the device's.
enum class KeyCode : int {
    Back = 6,
};

} // namespace engine
