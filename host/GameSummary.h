#pragma once

#include "host/SummaryProvider.h"

// What the run summary reports of the game: which of its screens is shown and the run's score.
class GameSummary : public SummaryProvider {
public:
    // "title" (the help screen lies over it), "game", "result", or "none".
    std::string sceneName(const engine::Scene* scene) const override;
    // A finer name for profiles: the game screen as "run", "pause" or "death" (from the contact to the
    // result); the others as sceneName.
    const char* screenName(const engine::Scene* scene) const;
    // The running run's score; once it is gone, the score the result screen shows, and back at the
    // title the last score reported to the host (0 before any run has ended).
    int score() const override;
};
