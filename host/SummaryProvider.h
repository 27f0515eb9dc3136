#pragma once

#include <string>

namespace engine {
class Scene;
}

// What the run summary reports about the running game. The default knows no game: scene "none" and
// score 0. (The stored ranks come from the saved data whatever runs.)
class SummaryProvider {
public:
    virtual ~SummaryProvider() = default;

    // "title", "game", "result", "none" with no screen, or "unknown" for a screen the game does not name.
    virtual std::string sceneName(const engine::Scene* scene) const
    {
        (void)scene;
        return "none";
    }
    // The running or last run's score.
    virtual int score() const { return 0; }
};
