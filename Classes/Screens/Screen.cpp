/*
 * Works out which screen a scene shows from the exact class of its children, and gives each kind
 * its printed name. A new screen needs its test in kindOf and its case in nameOf.
 */
#include "Classes/Screens/Screen.h"

#include "Classes/GameScene.h"
#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/TitleLayer.h"
#include "engine/scene/Scene.h"

namespace {

// By exact class, as Screen::as() compares them.
ScreenKind kindOf(const engine::Node& layer)
{
    // Applied to a reference, typeid gives the object's real class. A class derived from one of
    // these screens would count as Unknown.
    const std::type_info& type = typeid(layer);
    if (type == typeid(TitleLayer))
        return ScreenKind::Title;
    if (type == typeid(GameScene))
        return ScreenKind::Game;
    if (type == typeid(ClearLayer))
        return ScreenKind::Result;
    return ScreenKind::Unknown;
}

} // namespace

Screen screenOf(const engine::Scene* scene)
{
    // The default Screen has kind None and a null layer.
    if (!scene || scene->getChildren().empty())
        return {};
    // The first recognised child wins, even when an unknown one stands before it.
    for (engine::Node* child : scene->getChildren())
        if (const ScreenKind kind = kindOf(*child); kind != ScreenKind::Unknown)
            return {kind, child};
    // The first child is still handed over, so a caller can inspect a layer that has no kind.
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
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new kind has no name.
    return "unknown";
}
