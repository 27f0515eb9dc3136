#include "Classes/Screens/Screen.h"

#include "Classes/GameScene.h"
#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/TitleLayer.h"
#include "engine/scene/Scene.h"

namespace {

ScreenKind kindOf(const engine::Node& layer)
{
    if (dynamic_cast<const TitleLayer*>(&layer))
        return ScreenKind::Title;
    if (dynamic_cast<const GameScene*>(&layer))
        return ScreenKind::Game;
    if (dynamic_cast<const ClearLayer*>(&layer))
        return ScreenKind::Result;
    return ScreenKind::Unknown;
}

} // namespace

Screen screenOf(const engine::Scene* scene)
{
    if (!scene || scene->getChildren().empty())
        return {};
    for (engine::Node* child : scene->getChildren())
        if (const ScreenKind kind = kindOf(*child); kind != ScreenKind::Unknown)
            return {kind, child};
    return {ScreenKind::Unknown, scene->getChildren().front()};
}

const char* nameOf(ScreenKind kind)
{
    switch (kind) {
    case ScreenKind::None:
        return "none";
    case ScreenKind::Title:
        return "title";
    case ScreenKind::Game:
        return "game";
    case ScreenKind::Result:
        return "result";
    case ScreenKind::Unknown:
        return "unknown";
    }
    return "unknown";
}
