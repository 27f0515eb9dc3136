/*
 * Works out the summary's answers afresh on each call from the scene given or shown and from the
 * recorded host calls, and keeps no state of its own.
 */
#include "host/GameSummary.h"

#include "Classes/GameScene.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/Screen.h"
#include "host/Summary.h"

#include <variant>

std::string GameSummary::sceneName(const engine::Scene* scene) const
{
    return nameOf(screenOf(scene).kind);
}

const char* GameSummary::screenName(const engine::Scene* scene) const
{
    const Screen screen = screenOf(scene);
    if (const GameScene* game = screen.as<GameScene>()) {
        // Game over is tested before the pause layer, so a run that has ended is "death" even if
        // that layer is present.
        if (game->getIsGameOver())
            return "death";
        return game->getChildByTag(GameScene::kTagPauseLayer) ? "pause" : "run";
    }
    return nameOf(screen.kind);
}

int GameSummary::score() const
{
    if (const GameScene* game = GameScene::sharedGameScene())
        return int(game->getScore());
    if (const ClearLayer* result = screenOf(Summary::shownScene()).as<ClearLayer>())
        return int(result->getScorePoint());
    const std::vector<HostCall>& calls = NativeInterface::recordedCalls();
    // Going backwards finds the newest report first. One without arguments, or whose first
    // argument is not an int, is passed over and the search goes on to older ones.
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->method == "rankingReportScore" && !call->args.empty())
            if (const int* reported = std::get_if<int>(&call->args.front()))
                return *reported;
    return 0;
}
