#pragma once

#include "engine/scene/Node.h"

#include <typeinfo>

namespace engine {
class Scene;
}

// The screens the game shows, each the one layer its scene holds. A new screen is named here and in
// screenKindOf, and nowhere else: the summary and the built-in player read it from here.
enum class ScreenKind {
    None,    // no scene, or a scene that holds no layer
    Title,   // TitleLayer
    Game,    // GameScene: the run, its prompt and its pause screen
    Result,  // ClearLayer
    Unknown, // a layer that is none of the above: a screen added without being named here
};

// The screen a scene shows and its layer.
struct Screen {
    ScreenKind kind = ScreenKind::None;
    engine::Node* layer = nullptr;

    // The layer as the class of its kind, or null when it is another. The screens' classes are leaves,
    // so comparing the exact class is enough, and far cheaper than a cast that searches the hierarchy:
    // the built-in player asks before every frame.
    template <typename Layer>
    Layer* as() const;
};

Screen screenOf(const engine::Scene* scene);

// "title", "game", "result", "none" or "unknown": the summary's names.
const char* nameOf(ScreenKind kind);

template <typename Layer>
Layer* Screen::as() const
{
    return layer && typeid(*layer) == typeid(Layer) ? static_cast<Layer*>(layer) : nullptr;
}
