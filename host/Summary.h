#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Node;
class Scene;
}
class RunHistory;
class SummaryProvider;

// The JSON summary of a session: frames, scene, score, ranks, host calls, sounds, the runs that ended and
// the scene tree.
class Summary {
public:
    static nlohmann::ordered_json make(unsigned frames, const SummaryProvider& game, const RunHistory& runs);
    // The node and its children as drawn: type, tag, z, visibility, opacity, colour, rotation, flip,
    // world box, and per kind frame (sprites), text (labels), enabled (menus and items).
    static nlohmann::ordered_json describe(const engine::Node& node);
    // The scene the player sees: during a fade, the incoming one.
    static engine::Scene* shownScene();
    // Whether a fade from one screen to the next is running.
    static bool isFading();
};
