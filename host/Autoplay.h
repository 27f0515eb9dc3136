#pragma once

#include "engine/base/Vec2.h"
#include "engine/platform/PlatformEvent.h"
#include "host/MovePlanner.h"
#include "host/PlayfieldModel.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Node;
}
class GameLayer;
class GameScene;
struct Screen;

// The built-in player. Before each frame it looks at the screen shown and answers with touches, which
// the launcher delivers as it delivers a replay's: the title's start button, the tap that starts a run,
// the jump and spin buttons during it, back to the game on the pause screen, and retry on the result
// screen. It sees what a person sees (where everything stands and moves, not when an enemy will hop),
// forecasts the run with a model of the playfield and presses what keeps the fighter climbing. Like a
// person's thumb, one press in twenty lands a frame late, so runs end, later the better the play.
class Autoplay {
public:
    // The touches to deliver before the next frame, valid until the next call.
    const std::vector<engine::PlatformEvent>& nextTouches();

private:
    void tap(engine::Vec2 point);
    void press(engine::Vec2 point);
    void pressAt(std::optional<engine::Vec2> point); // nothing where the screen shows no such button
    void play(const Screen& screen, bool startTapLifts);
    void playRun(const Screen& screen);
    // True one time in twenty, from a generator of the player's own.
    bool fumbles();

    std::vector<engine::PlatformEvent> m_touches;
    bool m_fingerDown = false;
    engine::Vec2 m_finger;
    bool m_startTap = false; // the finger down is the tap that starts the run
    const engine::Node* m_screen = nullptr; // the screen shown, and for how many frames
    unsigned m_shownFor = 0;
    const GameLayer* m_field = nullptr; // the run being played
    PlayfieldModel m_model;
    MovePlanner m_planner;
    MovePlanner::Press m_heldBack = MovePlanner::Press::Nothing; // a press that lands a frame late
    uint32_t m_random = 1;
};
