#pragma once

#include <string>
#include <vector>

class GameLayer;

// The runs of a session that have ended, in order: the floors each climbed and what killed the fighter.
class RunHistory {
public:
    struct Run {
        long long score = 0;
        std::string death; // "spike" or "enemy"
    };

    RunHistory() { m_runs.reserve(64); } // a death in a long session then allocates nothing

    // Looks at the game after a frame and notes the run whose fighter has just died.
    void afterFrame();
    const std::vector<Run>& getRuns() const { return m_runs; }

private:
    std::vector<Run> m_runs;
    const GameLayer* m_noted = nullptr; // the playfield whose death is in the list
};
