/*
 * Checks the scenery and the floors of the game layer: three panels and a pool of ten floors, both
 * of which serve a long climb by moving from the bottom to the top. Partway through a jump to a
 * new floor the lowest floor is reused above the highest, and the layer scrolls down by a quarter
 * screen. Some tests play this with real jumps; others set the layer's height or the floors'
 * numbers by hand and call updateLine themselves. Enemies are matched to floors by pointer, which
 * stays the same when a floor is renumbered.
 */
#include "Classes/Game/GameLayer.h"

#include "Classes/Game/LineSprite.h"
#include "RunFixture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;

class GameLayerFloorsTest : public RunFixture {
protected:
    static const GameLayer::Floors& lines() { return gameLayer()->getLines(); }
    static std::vector<engine::Node*> panels() { return childrenWithTag(gameLayer(), 1); }

    static bool hasEnemyOn(const LineSprite* line)
    {
        const auto& enemies = gameLayer()->getEnemies();
        return std::any_of(enemies.begin(), enemies.end(),
                           [line](const auto& enemy) { return enemy->getCurrentLineIn() == line; });
    }

    // Floors made by hand at these heights and with these numbers.
    static GameLayer::Floors floorsAt(const std::vector<float>& heights, const std::vector<int>& numbers)
    {
        GameLayer::Floors floors;
        for (size_t i = 0; i < heights.size(); ++i) {
            floors.push_back(LineSprite::create());
            floors.back()->setPositionY(heights[i]);
            floors.back()->setData(numbers[i]);
        }
        return floors;
    }

    // Climbs one floor with every enemy out of the way.
    void climb()
    {
        // Recycled floors bring new enemies, so they are cleared before each jump; 28 frames see
        // the jump and its scroll finished.
        parkEnemies();
        pressJump();
        stepFrames(28);
    }

    // Floor numbers stay consecutive, a quarter screen apart, each at its number mod 10.
    static void expectPoolInOrder()
    {
        for (size_t i = 0; i < lines().size(); ++i) {
            const LineSprite* line = lines()[i].get();
            // A recycled floor goes up by 10, so its last digit and its slot never change: floor 0
            // becomes 10 and stays at index 0.
            EXPECT_EQ(size_t(line->getData() % 10), i) << "floor " << line->getData();
            if (const LineSprite* above = gameLayer()->getLineWithData(line->getData() + 1)) {
                EXPECT_NEAR(above->getPositionY() - line->getPositionY(), H() / 4, 0.01f);
            }
        }
    }
};

TEST_F(GameLayerFloorsTest, ThreeScenePanelsStandOneScreenApartBehindTheFloors)
{
    runGame();
    const auto stack = panels();
    ASSERT_EQ(stack.size(), 3u);
    const size_t pieces[] = {19, 13, 19};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto* panel = dynamic_cast<engine::LayerColor*>(stack[i]);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getLocalZOrder(), 1);
        EXPECT_EQ(panel->getPosition(), Vec2(0, float(i) * H()));
        EXPECT_EQ(panel->getContentSize(), engine::Size(0, 0));
        EXPECT_EQ(panel->getOpacity(), 0);
        EXPECT_EQ(panel->getChildrenCount(), pieces[i]);
    }

    // Panel 1: six pillar pieces and four brackets tagged 3; lanterns hang from the second bracket.
    const engine::Node* first = stack[0];
    const auto tagged = childrenWithTag(first, 3);
    ASSERT_EQ(tagged.size(), 10u);
    // The tagged pieces come as six pillar pieces at 0 to 5, then the brackets at 6 to 9, so 7 is
    // the second. These indexes, and the 11 below, break if the panel holds its pieces in another
    // order.
    const engine::Node* secondBracket = tagged[7];
    EXPECT_FLOAT_EQ(secondBracket->getPositionY(), 0.48f * H());
    const engine::Node* lantern = first->getChildren()[11];
    EXPECT_EQ(dynamic_cast<const engine::Sprite*>(lantern)->getSpriteFrameName(), "main_object_1_1.png");
    EXPECT_EQ(lantern->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(lantern->getPositionY(),
                    secondBracket->getPositionY() - secondBracket->getContentSize().height / 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tagged[size_t(i)]->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(tagged[0]->getScaleY(), 1.2f);
    EXPECT_FLOAT_EQ(tagged[3]->getScaleY(), 3.9f);
}

TEST_F(GameLayerFloorsTest, WallsFollowTheDeviceFrameHeight)
{
    // Of these heights only 960 puts the first wall at 150. The third wall is stretched to 960 /
    // 720 = 1.33 for the frame below 960 and shrunk to 0.85 for the two taller ones.
    const struct {
        float frameHeight;
        float firstWallY;
        float thirdWallScaleY;
    } cases[] = {
        {960, 150, 1.0f},
        {1136, 30, 0.85f},
        {1280, 30, 0.85f},
        {720, 30, 960.0f / 720},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameHeight);
        m_view.setFrameSize(engine::Size(640, c.frameHeight));
        runGame();
        EXPECT_EQ(panels()[0]->getChildByTag(2)->getPositionY(), c.firstWallY);
        EXPECT_FLOAT_EQ(panels()[2]->getChildByTag(2)->getScaleY(), c.thirdWallScaleY);
        EXPECT_EQ(panels()[1]->getChildByTag(2)->getPositionY(), 30);
        director()->reset();
    }
}

TEST_F(GameLayerFloorsTest, FloorQueriesWalkTheFloorsInOrder)
{
    EXPECT_EQ(GameLayer::getIndexMinYOfArray(floorsAt({5, 3, 3, 7}, {0, 1, 2, 3})), 1) << "ties keep the first";
    EXPECT_EQ(GameLayer::getIndexMinYOfArray(floorsAt({5, 6}, {0, 1})), 0);
    EXPECT_EQ(GameLayer::getMaxPosYOfAnArray(floorsAt({5, 3, 9, -1}, {0, 1, 2, 3})), 9);
    EXPECT_EQ(GameLayer::getMaxPosYOfAnArray(floorsAt({-4, -8}, {0, 1})), -4);
    EXPECT_EQ(GameLayer::getMaxDataLineSprite(floorsAt({0, 0, 0, 0, 0}, {-3, 6, 0, 2, -1})), 6);
    // With only negative numbers the maximum is 0, the same as for an empty list, while the
    // maximum height above does come out negative. A caller cannot tell "none" from a highest
    // floor of 0.
    EXPECT_EQ(GameLayer::getMaxDataLineSprite(floorsAt({0, 0}, {-3, -1})), 0);
    EXPECT_EQ(GameLayer::getMaxDataLineSprite({}), 0);
    EXPECT_EQ(GameLayer::getMinDataLineSprite(floorsAt({0, 0, 0}, {4, -2, 7})), -2);
}

TEST_F(GameLayerFloorsTest, ClimbingScrollsAQuarterScreenPerNewFloorAndRecyclesFloorsAndPanels)
{
    startRun();
    climb();
    expectPoolInOrder();
    const LineSprite* bottom = lines()[0].get();

    // The jump to floor 2 recycles floor 0 to the top 0.2 s after it begins.
    parkEnemies();
    pressJump();
    // The jump's 28 frames are split as 11 + 1 + 16: at 60 frames a second the twelfth is the 0.2
    // s mark.
    stepFrames(11);
    EXPECT_EQ(bottom->getData(), 0);
    stepFrames(1);
    EXPECT_EQ(bottom->getData(), 10);
    EXPECT_NEAR(bottom->getPositionY(), 2.8f * H(), 0.01f);
    EXPECT_EQ(lines()[0].get(), bottom);
    stepFrames(16);
    EXPECT_NEAR(gameLayer()->getPositionY(), -H() / 4, 0.01f);
    expectPoolInOrder();

    const struct {
        int floor;
        float panelHeights[3];
    } climbs[] = {
        {5, {0, 1, 2}},  // the first panel is still partly on the screen
        {6, {3, 1, 2}},  // and now it is wholly below: one screen above the highest
        {9, {3, 1, 2}},
        {10, {3, 4, 2}},
    };
    int floor = 2;
    for (const auto& c : climbs) {
        while (floor < c.floor) {
            climb();
            ++floor;
        }
        SCOPED_TRACE(floor);
        ASSERT_EQ(player()->getCurrentLineIn()->getData(), floor);
        // The pool keeps one floor below the fighter and eight above: on floor 5 it spans 4 to 13.
        EXPECT_EQ(GameLayer::getMinDataLineSprite(lines()), floor - 1);
        EXPECT_EQ(GameLayer::getMaxDataLineSprite(lines()), floor + 8);
        EXPECT_NEAR(gameLayer()->getPositionY(), -(floor - 1) * H() / 4, 0.01f);
        expectPoolInOrder();
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(panels()[i]->getPositionY(), c.panelHeights[i] * H(), 0.01f) << "panel " << i + 1;
    }
}

TEST_F(GameLayerFloorsTest, PanelMovesUpOnlyOnceItsTopEdgeIsBelowTheScreen)
{
    runGame();
    gameLayer()->setPositionY(-H());
    // On the screen the panel's top edge is its own y plus H plus the layer's y: 0 + H - H = 0
    // here, which is not yet below the bottom.
    gameLayer()->updateLine();
    EXPECT_EQ(panels()[0]->getPositionY(), 0) << "its top edge is exactly at the bottom";

    gameLayer()->setPositionY(-H() - 0.01f);
    gameLayer()->updateLine();
    EXPECT_EQ(panels()[0]->getPositionY(), 3 * H());
    EXPECT_EQ(panels()[1]->getPositionY(), H());
    EXPECT_EQ(panels()[2]->getPositionY(), 2 * H());
}

TEST_F(GameLayerFloorsTest, RecycledFloorLosesItsEnemiesBeforeItGetsANewOne)
{
    runGame();
    GameLayer* layer = gameLayer();
    LineSprite* bottom = lines()[0].get();
    layer->spawnAnEnemy(bottom, false, 2.0f);
    layer->spawnAnEnemy(bottom, false, 3.0f);
    // The opening tower has four enemies, so these are entries 4 and 5. The references keep both
    // alive after the layer drops them, so their parent can still be read. As neighbours in the
    // list they also show whether removal skips an entry after erasing one.
    const engine::RefPtr<EnemySprite> first = layer->getEnemies()[4];
    const engine::RefPtr<EnemySprite> second = layer->getEnemies()[5];
    const size_t others = layer->getEnemies().size() - 2;

    seedForDraws({{100, 0}}); // the roll grants the recycled floor, now 10, an enemy
    layer->updateLine();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(layer->getEnemies().size(), others + 1);
    EXPECT_EQ(layer->getEnemies().back()->getCurrentLineIn(), bottom);
    EXPECT_EQ(bottom->getData(), 10);
}

TEST_F(GameLayerFloorsTest, RecycledFloorGetsAnEnemyByItsNumberOrWhenTheFloorBelowIsEmpty)
{
    // On floor 20 rolls below 50 bring an enemy, on 21 to 29 rolls below 75, and on 30 even 99
    // does. An empty floor below brings one despite a failed roll, so two floors in a row are not
    // both empty.
    const struct {
        int number; // the recycled floor's new number
        long roll;
        bool enemyBelow;
        bool spawns;
    } cases[] = {
        {20, 49, true, true},  {20, 50, true, false}, {20, 50, false, true}, {21, 74, true, true},
        {21, 75, true, false}, {29, 75, true, false}, {29, 75, false, true}, {30, 99, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        SCOPED_TRACE(c.roll);
        runGame();
        // Number the pool so the lowest floor becomes c.number; floor 9 of the pool is just below it.
        for (size_t i = 0; i < lines().size(); ++i)
            lines()[i]->setData(c.number - 10 + int(i));
        // For number 20 the pool now runs from 10 to 19: slot 0 holds 10 and will become 20, slot
        // 9 holds 19.
        LineSprite* below = lines()[9].get();
        ASSERT_FALSE(hasEnemyOn(below));
        if (c.enemyBelow)
            gameLayer()->spawnAnEnemy(below, false, 2.0f);

        // Seeding comes after the spawn, which uses draws itself; the first draw left is then the
        // floor's roll.
        seedForDraws({{100, c.roll}});
        gameLayer()->updateLine();
        EXPECT_EQ(lines()[0]->getData(), c.number);
        EXPECT_EQ(hasEnemyOn(lines()[0].get()), c.spawns);
        director()->reset();
    }
}

TEST_F(GameLayerFloorsTest, DebugViewReplacesTheRectangleWithTheSameTag)
{
    runGame();
    GameLayer* layer = gameLayer();
    layer->showDebugView(engine::Rect(10, 20, 30, 40), engine::Color4B(1, 2, 3, 4), 50);
    // This form takes the colour as four numbers, the last being the opacity. The tag 50 also
    // serves as the drawing order, and the rectangle already carrying it has to go.
    layer->showDebugView(engine::Rect(5, 6, 7, 8), 9, 8, 7, 6, 50);
    const auto views = childrenWithTag(layer, 50);
    ASSERT_EQ(views.size(), 1u);
    const engine::Node* view = views[0];
    EXPECT_NE(dynamic_cast<const engine::LayerColor*>(view), nullptr);
    EXPECT_EQ(view->getLocalZOrder(), 50);
    EXPECT_EQ(view->getPosition(), Vec2(5, 6));
    EXPECT_EQ(view->getContentSize(), engine::Size(7, 8));
    EXPECT_EQ(view->getColor(), engine::Color3B(9, 8, 7));
    EXPECT_EQ(view->getOpacity(), 6);
}
