#pragma once

#include "engine/base/Vec2.h"

#include <optional>

struct Screen;

// Where a finger presses the buttons of the screen shown, in design points; nullopt where the screen
// shows no such button now. Shared by the built-in player and the desktop's keys and pads.
class ScreenButtons
{
public:
    ScreenButtons() = delete;

    // The screen's main button: start on the title, the tap that starts a run at its prompt, back to
    // the game on the pause screen, retry on the result screen; on the title's help, its close.
    static std::optional<engine::Vec2> main(const Screen& screen);
    // The playfield's controls and the game scene's pause button, while a run is on.
    static std::optional<engine::Vec2> jump(const Screen& screen);
    static std::optional<engine::Vec2> spin(const Screen& screen);
    static std::optional<engine::Vec2> pause(const Screen& screen);
};
