#include "Classes/Screens/Screen.h"

#include "Classes/GameScene.h"
#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/TitleLayer.h"
#include "Screens/ScreenFixture.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>

class ScreenTest : public ScreenFixture {};

// Every scene the game builds names its screen; the summary and the built-in player read these names.
TEST_F(ScreenTest, EveryScreenOfTheGameIsNamed)
{
    struct Case {
        std::function<engine::Scene*()> make;
        ScreenKind kind;
        std::string name;
    };
    const Case cases[] = {
        {[] { return TitleLayer::scene(); }, ScreenKind::Title, "title"},
        {[] { return GameScene::sceneWithGameMode(GameMode::Normal); }, ScreenKind::Game, "game"},
        {[] { return GameScene::sceneWithGameMode(GameMode::Premium); }, ScreenKind::Game, "game"},
        {[] { return ClearLayer::sceneWithResult(GameMode::Normal, 12); }, ScreenKind::Result, "result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = c.make();
        ASSERT_NE(scene, nullptr);
        const Screen screen = screenOf(scene);
        EXPECT_EQ(screen.kind, c.kind);
        EXPECT_EQ(nameOf(screen.kind), c.name);
        ASSERT_NE(screen.layer, nullptr);
        EXPECT_EQ(screen.layer->getParent(), scene);
    }
    EXPECT_NE(screenOf(TitleLayer::scene()).as<TitleLayer>(), nullptr);
    EXPECT_EQ(screenOf(TitleLayer::scene()).as<ClearLayer>(), nullptr);
}

// A layer nobody named reads "unknown", not "none", so a screen added without its name shows in every
// summary and replay that reaches it.
TEST_F(ScreenTest, AScreenNotNamedReadsUnknown)
{
    EXPECT_EQ(screenOf(nullptr).kind, ScreenKind::None);
    engine::Scene* empty = engine::Scene::create();
    EXPECT_EQ(screenOf(empty).kind, ScreenKind::None);
    EXPECT_STREQ(nameOf(ScreenKind::None), "none");

    engine::Scene* stranger = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    stranger->addChild(layer);
    const Screen screen = screenOf(stranger);
    EXPECT_EQ(screen.kind, ScreenKind::Unknown);
    EXPECT_EQ(screen.layer, layer);
    EXPECT_STREQ(nameOf(screen.kind), "unknown");
}
