/*
 * Builds a JSON report from the game's shared state and the scene on show. make gathers the
 * counts, ranks, sounds and ended runs, then hands the scene to describe, which calls itself for
 * each child in sorted order. Objects built here keep their keys in the order written, because
 * json is the ordered kind. The scene queries ask the director afresh on each call and treat a
 * running fade as a wrapper around the incoming scene.
 */
#include "host/Summary.h"

#include "Classes/Native/NativeInterface.h"
#include "Classes/Utils/PrivateUserDefault.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "host/RunHistory.h"
#include "host/SummaryProvider.h"

#include <cmath>

using json = nlohmann::ordered_json;

namespace {

// Positions to a thousandth of a point: enough to compare runs, and readable.
double rounded(float v)
{
    // Worked in double: 12.34567 becomes 12345.67, then 12346, then 12.346. A float result would
    // show a tail of stray digits once the JSON widened it to double.
    return std::round(double(v) * 1000) / 1000;
}

// The three stored ranks of a mode, best first, as the saved data holds them.
json storedRanks(long long (*rank)(int))
{
    return json::array({rank(1), rank(2), rank(3)});
}

} // namespace

engine::Scene* Summary::shownScene()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // With no running scene the cast gives null and null is returned; make then writes a null
    // tree.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene))
        return fade->getInScene();
    return scene;
}

bool Summary::isFading()
{
    return dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
}

json Summary::make(unsigned frames, const SummaryProvider& game, const RunHistory& runs)
{
    engine::Scene* scene = shownScene();
    json sounds = json::array();
    // sounds is already an array, so the braces add a pair [kind, file]. Had it started as an
    // object, push_back would take the same braces as a key and its value.
    for (const engine::SoundEvent& sound : engine::AudioEngine::getInstance()->startedSounds())
        sounds.push_back({sound.kindName(), sound.file});
    json ended = json::array();
    for (const RunHistory::Run& run : runs.getRuns())
        ended.push_back({{"score", run.score}, {"death", run.death}});
    return {
        {"frames", frames},
        {"scene", game.sceneName(scene)},
        {"score", game.score()},
        {"best_normal", storedRanks(&PrivateUserDefault::getNormalBestScore)},
        {"best_premium", storedRanks(&PrivateUserDefault::getPremiumBestScore)},
        {"host_calls", json(nlohmann::json(NativeInterface::recordedCalls()))},
        {"sounds", sounds},
        {"runs", ended},
        {"tree", scene ? describe(*scene) : json()},
    };
}

json Summary::describe(const engine::Node& node)
{
    const engine::Color3B color = node.getColor();
    const engine::Size size = node.getContentSize();
    // The content box starts at (0, 0) in the node's own space, whatever the node's position; the
    // transform carries it into the world.
    const engine::Rect box = node.getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    // Every node reports a flip so readers need not know which kinds can flip; only sprites do.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    json out = {
        {"type", node.getTypeName()},
        {"tag", node.getTag()},
        {"z", node.getLocalZOrder()},
        {"visible", node.isVisible()},
        {"opacity", node.getOpacity()},
        {"color", {color.r, color.g, color.b}},
        {"rotation", rounded(node.getRotation())},
        {"flip", {sprite && sprite->isFlippedX(), sprite && sprite->isFlippedY()}},
        {"box", {rounded(box.origin.x), rounded(box.origin.y), rounded(box.size.width), rounded(box.size.height)}},
    };
    // From here to the children, a key is written only for nodes of the matching kind, so a reader
    // has to test for it, unlike flip.
    if (sprite)
        out["frame"] = sprite->getSpriteFrameName();
    if (auto* label = dynamic_cast<const engine::Label*>(&node))
        out["text"] = label->getString();
    if (auto* menu = dynamic_cast<const engine::Menu*>(&node))
        out["enabled"] = menu->isEnabled();
    if (auto* item = dynamic_cast<const engine::MenuItem*>(&node))
        out["enabled"] = item->isEnabled();
    // Starts as an array so that a node without children still gets an empty list, not null; such
    // nodes are where the recursion ends.
    json children = json::array();
    for (const engine::Node* child : node.getSortedChildren())
        children.push_back(describe(*child));
    out["children"] = children;
    return out;
}
