#include "host/GameSummary.h"

#include "Classes/GameScene.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/TitleLayer.h"
#include "engine/scene/Scene.h"
#include "host/Summary.h"

#include <variant>

namespace {

// A screen of the game is the one layer its scene holds.
template <typename Screen>
const Screen* screenOf(const engine::Scene* scene)
{
    if (!scene)
        return nullptr;
    for (const engine::Node* child : scene->getChildren())
        if (const auto* screen = dynamic_cast<const Screen*>(child))
            return screen;
    return nullptr;
}

} // namespace

std::string GameSummary::sceneName(const engine::Scene* scene) const
{
    if (screenOf<TitleLayer>(scene))
        return "title";
    if (screenOf<GameScene>(scene))
        return "game";
    if (screenOf<ClearLayer>(scene))
        return "result";
    return "none";
}

int GameSummary::score() const
{
    if (const GameScene* game = GameScene::sharedGameScene())
        return int(game->getScore());
    if (const ClearLayer* result = screenOf<ClearLayer>(Summary::shownScene()))
        return int(result->getScorePoint());
    const std::vector<HostCall>& calls = NativeInterface::recordedCalls();
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->method == "rankingReportScore" && !call->args.empty())
            if (const int* reported = std::get_if<int>(&call->args.front()))
                return *reported;
    return 0;
}
