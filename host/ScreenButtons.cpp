/*
 * Finds where to press by looking up nodes in the live scene tree and turning their positions into
 * world space. The main button depends on the kind of screen, while jump, spin and pause share one
 * check that a run can take input. Nothing is kept between calls, so an answer holds only for the
 * tree as it stood when asked.
 */
#include "host/ScreenButtons.h"

#include "Classes/Game/GameLayer.h"
#include "Classes/GameScene.h"
#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/PauseLayer.h"
#include "Classes/Screens/Screen.h"
#include "Classes/Screens/TitleLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace {

// A node's position is given in its parent's space, so the parent does the conversion; a node with
// no parent gives no point.
std::optional<engine::Vec2> centreOf(const engine::Node* node)
{
    if (!node || !node->getParent())
        return std::nullopt;
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

PauseLayer* pauseLayerOf(const GameScene& scene)
{
    // Null both when no child has the tag and when the child that has it is of another type.
    return dynamic_cast<PauseLayer*>(scene.getChildByTag(GameScene::kTagPauseLayer));
}

// The playfield of a run that is on: started, not over, not paused.
GameLayer* runningField(const Screen& screen)
{
    const GameScene* scene = screen.as<GameScene>();
    if (!scene || !scene->getIsGameStart() || scene->getIsGameOver() || pauseLayerOf(*scene))
        return nullptr;
    return scene->getGameLayer();
}

} // namespace

std::optional<engine::Vec2> ScreenButtons::main(const Screen& screen)
{
    switch (screen.kind) {
    case ScreenKind::Title:
        // Looked for ahead of the menu, so the start button is not offered while the help is
        // there. The point is measured in the help's own space and moves with it: for a visible
        // size of 320 by 480 it is the help's (160, 240).
        if (const engine::Node* help = screen.layer->getChildByTag(TitleLayer::kTagHelp)) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            return help->convertToWorldSpace(engine::Vec2(visible.width / 2, visible.height / 2));
        }
        if (const engine::Node* menu = screen.layer->getChildByTag(TitleLayer::kTagMainMenu))
            return centreOf(menu->getChildByTag(TitleLayer::kTagStartItem));
        return std::nullopt;
    case ScreenKind::Result:
        if (const engine::Node* menu = screen.layer->getChildByTag(ClearLayer::kTagRetryMenu))
            if (!menu->getChildren().empty())
                return centreOf(menu->getChildren().front());
        return std::nullopt;
    case ScreenKind::Game: {
        const GameScene& scene = *screen.as<GameScene>();
        // Checked before the started flag: a run paused after its start would otherwise leave at
        // the nullopt below, and its way back would not be found.
        if (PauseLayer* pause = pauseLayerOf(scene))
            return pause->getMenu() ? centreOf(pause->getMenu()->getChildByTag(PauseLayer::kTagBackGame)) : std::nullopt;
        if (scene.getIsGameStart() || !scene.getGameLayer())
            return std::nullopt;
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        return engine::Vec2(visible.width / 2, visible.height / 2); // the prompt takes a tap anywhere
    }
    case ScreenKind::None:
    case ScreenKind::Unknown:
        break;
    }
    return std::nullopt;
}

std::optional<engine::Vec2> ScreenButtons::jump(const Screen& screen)
{
    const GameLayer* field = runningField(screen);
    return field ? centreOf(field->getButtonJump()) : std::nullopt;
}

std::optional<engine::Vec2> ScreenButtons::spin(const Screen& screen)
{
    const GameLayer* field = runningField(screen);
    return field ? centreOf(field->getButtonSpin()) : std::nullopt;
}

std::optional<engine::Vec2> ScreenButtons::pause(const Screen& screen)
{
    const GameScene* scene = screen.as<GameScene>();
    // On other screens scene is null, but runningField is null there too, so scene is followed
    // only when it is set.
    return runningField(screen) ? centreOf(scene->getPauseMenu()->getChildren().front()) : std::nullopt;
}
