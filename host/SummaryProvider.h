#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

// What the run summary reports about the game itself. The default knows no game: scene "none", score
// 0 and no ranks.
class SummaryProvider {
public:
    virtual ~SummaryProvider() = default;

    // "title", "game", "result", or "none" for a scene that is none of the game's.
    virtual std::string sceneName(const engine::Scene* scene) const
    {
        (void)scene;
        return "none";
    }
    // The running or last run's score.
    virtual int score() const { return 0; }
    // The stored ranks of each mode, best first.
    virtual std::vector<int> bestNormal() const { return {}; }
    virtual std::vector<int> bestPremium() const { return {}; }
};
