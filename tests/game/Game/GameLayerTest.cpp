/*
 * Plays runs through the game layer: the setup, the controls, the fighter's running, jumping and
 * spinning, the scoring and the two ways to die. Input goes in as touches, time passes through
 * stepFrames, and results are read from the layer, the scene and the count of sounds started.
 * runGame builds the scene and waits, while startRun goes on until the fighter may jump. A jump
 * locks further moves until the fighter lands, so tests step past the landing before the next one.
 * A death first plays out its animation and only then ends the game.
 */
#include "Classes/Game/GameLayer.h"

#include "Classes/Game/InputLayer.h"
#include "Classes/Game/LineSprite.h"
#include "Classes/Screens/ClearLayer.h"
#include "RunFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;

class GameLayerTest : public RunFixture {
protected:
    // Jumps (or drops) and steps until the fighter has landed and may move again.
    void jumpAndLand()
    {
        // Enemies are moved away first so that none ends the jump. A failed assert here only
        // leaves this helper; the calling test carries on.
        parkEnemies();
        pressJump();
        ASSERT_FALSE(player()->getCanJumping());
        stepFrames(28);
        ASSERT_TRUE(player()->getCanJumping());
    }

    static int currentFloor() { return player()->getCurrentLineIn()->getData(); }
    // A hanging fighter drops to the floor below when jump is pressed, instead of climbing.
    static bool hanging() { return player()->getPosInLine() != NINJA_POSITION_TOP; }
    static engine::Sprite* sprite(engine::Node* node) { return dynamic_cast<engine::Sprite*>(node); }
};

TEST_F(GameLayerTest, SetUpPlacesFloorsEnemiesFighterAndControls)
{
    runGame();
    GameLayer* layer = gameLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->getIsDead());
    // The record starts at 1 although the fighter stands on floor 0, so reaching floor 1 sets no
    // new record and does not scroll.
    EXPECT_EQ(layer->getHighestLineData(), 1);

    const auto floors = childrenWithTag(layer, 4);
    ASSERT_EQ(floors.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const LineSprite* line = layer->getLines()[size_t(i)].get();
        EXPECT_EQ(line, floors[size_t(i)]);
        EXPECT_EQ(line->getLocalZOrder(), 4);
        EXPECT_EQ(line->getData(), i);
        EXPECT_EQ(line->getPosition(), Vec2(W() / 2, 0.3f * H() + i * H() / 4));
    }
    // Floors 0 and 1 stay clear; no two floors in a row are both empty.
    std::vector<int> enemyFloors;
    for (const auto& enemy : layer->getEnemies()) {
        enemyFloors.push_back(enemy->getCurrentLineIn()->getData());
        EXPECT_EQ(enemy->getParent(), layer);
        EXPECT_EQ(enemy->getTag(), 5);
        EXPECT_EQ(enemy->getLocalZOrder(), 5);
    }
    EXPECT_EQ(enemyFloors, (std::vector<int>{2, 4, 6, 8}));

    NinjaSprite* fighter = player();
    EXPECT_EQ(layer->getChildByTag(6), fighter);
    EXPECT_EQ(fighter->getLocalZOrder(), 6);
    EXPECT_EQ(fighter->getCurrentLineIn(), layer->getLines()[0].get());
    EXPECT_FLOAT_EQ(fighter->getValueMustBeHigherToIncreaseScore(), 0.3f * H());
    EXPECT_FALSE(fighter->getCanJumping());
    EXPECT_EQ(dynamic_cast<InputLayer*>(layer->getChildByTag(11)), layer->getInputLayer());
    EXPECT_EQ(layer->getInputLayer()->getLocalZOrder(), 11);
    EXPECT_EQ(layer->getInputLayer()->getTouchDelegate(), static_cast<TouchDelegate*>(layer));

    // The controls stand on the scene; the pause menu stays the first child tagged 10.
    const LineSprite* bottom = layer->getLines()[0].get();
    engine::Node* wall = scene()->getChildByTag(9);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(sprite(wall)->getSpriteFrameName(), "main_toge_wall.png");
    EXPECT_EQ(wall->getLocalZOrder(), 9);
    EXPECT_EQ(wall->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(wall->getPosition(), Vec2(W() / 2, bottom->getPositionY() + bottom->getContentSize().height / 4));
    EXPECT_EQ(scene()->getChildByTag(10), static_cast<engine::Node*>(scene()->getPauseMenu()));
    const auto controls = buttons();
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(sprite(controls[0])->getSpriteFrameName(), "main_btn_jump.png");
    EXPECT_EQ(sprite(controls[1])->getSpriteFrameName(), "main_btn_spin.png");
    const float jumpWidth = controls[0]->getContentSize().width;
    // The buttons stand on either side of the middle, 3 points off it: with a width of 100 their
    // centres are 53 to the right and 53 to the left.
    EXPECT_EQ(controls[0]->getPosition(), Vec2(W() / 2 + jumpWidth / 2 + 3, 0.18f * H()));
    EXPECT_EQ(controls[1]->getPosition(), Vec2(W() / 2 - jumpWidth / 2 - 3, 0.18f * H()));
    for (engine::Node* button : controls)
        EXPECT_EQ(button->getLocalZOrder(), 10);
}

TEST_F(GameLayerTest, ControlsAreSmallerOnATabletAndOnATallPhoneOfTheOtherPlatform)
{
    // Platform and frame both count: an iPhone frame 960 high gets buttons at 0.8 and 2 points
    // higher, one 1136 high gets them at full size, and Android keeps full size at 960. Of these
    // cases only the iPad shrinks the spike wall too, and its buttons go 3 points lower.
    const struct {
        engine::Platform platform;
        engine::Size frame;
        float wallScaleY, buttonScale, shift;
    } cases[] = {
        {engine::Platform::Android, {640, 960}, 1, 1, 0},
        {engine::Platform::IPad, {640, 960}, 0.8f, 0.8f, -3},
        {engine::Platform::IPhone, {640, 960}, 1, 0.8f, 2},
        {engine::Platform::IPhone, {640, 1136}, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.platform));
        SCOPED_TRACE(c.frame.height);
        m_view.setFrameSize(c.frame);
        setPlatform(c.platform);
        runGame();
        EXPECT_FLOAT_EQ(scene()->getChildByTag(9)->getScaleY(), c.wallScaleY);
        for (engine::Node* button : buttons()) {
            EXPECT_FLOAT_EQ(button->getScaleX(), c.buttonScale);
            EXPECT_FLOAT_EQ(button->getPositionY(), 0.18f * H() + c.shift);
        }
        director()->reset();
    }
}

TEST_F(GameLayerTest, FighterRunsEndToEndWithFootstepsAndTurnsOnlyNearTheWalls)
{
    startRun();
    NinjaSprite* fighter = player();
    // The facing may change only closer to a wall than this. The fighter's centre stops half a
    // width from the wall, well inside the margin, so the turn can come before the leg ends.
    const float margin = 1.2f * fighter->getContentSize().width;
    EXPECT_EQ(fighter->getNinjaDirection(), NINJA_DIRECTION_LEFT);

    // The first leg: 1.5 s to the left end, turning about once within 1.2 widths of the wall.
    bool turnedEarly = false;
    for (int frame = 0; frame < 90; ++frame) {
        stepFrames(1);
        if (fighter->getPositionX() >= margin && fighter->getNinjaDirection() == NINJA_DIRECTION_RIGHT)
            turnedEarly = true;
    }
    EXPECT_FALSE(turnedEarly);
    EXPECT_NEAR(fighter->getPositionX(), fighter->getContentSize().width / 2, 0.5f);
    EXPECT_EQ(fighter->getNinjaDirection(), NINJA_DIRECTION_RIGHT);
    EXPECT_TRUE(fighter->isFlippedX());

    stepFrames(45); // the middle of the way back keeps the facing
    EXPECT_EQ(fighter->getNinjaDirection(), NINJA_DIRECTION_RIGHT);
    stepFrames(45);
    EXPECT_NEAR(fighter->getPositionX(), W() - fighter->getContentSize().width / 2, 0.5f);
    EXPECT_EQ(fighter->getNinjaDirection(), NINJA_DIRECTION_LEFT);
    EXPECT_FALSE(fighter->isFlippedX());

    // Footsteps over these three seconds: left from the start and every 0.4 s, right 0.2 s after each.
    EXPECT_EQ(soundsStarted("SE_Foot_L.mp3"), 8u);
    // Left steps fall at 0, 0.4 and so on up to 2.8 s, which makes 8. Right steps fall at 0.2 up
    // to 3.0 s, and the eighth lands on the very last frame, so 7 and 8 both pass.
    EXPECT_NEAR(double(soundsStarted("SE_Foot_R.mp3")), 7.5, 0.5);
}

TEST_F(GameLayerTest, TouchesReachThePlayfieldOnlyOnceTheRunHasStarted)
{
    runGame();
    engine::Node* jump = buttons()[0];
    touchDown(jumpButton());
    EXPECT_EQ(jump->getColor(), engine::Color3B::WHITE);
    touchUp(jumpButton()); // this release starts the run and is not a jump
    EXPECT_TRUE(scene()->getIsGameStart());
    stepFrames(1);
    EXPECT_EQ(soundsStarted("SE_Jump.mp3"), 0u);
    EXPECT_TRUE(player()->getCanJumping());

    // Press: the button turns grey and the fighter leaves; a second finger on spin meanwhile does nothing.
    touchDown(jumpButton(), 0);
    EXPECT_EQ(jump->getColor(), engine::Color3B::GRAY);
    EXPECT_EQ(soundsStarted("SE_Jump.mp3"), 1u);
    EXPECT_FALSE(player()->getCanJumping());
    touchDown(spinButton(), 1);
    EXPECT_EQ(buttons()[1]->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(soundsStarted("SE_Turn.mp3"), 0u);
    // Any release turns both white.
    touchUp(kNeutralPoint, 1);
    EXPECT_EQ(jump->getColor(), engine::Color3B::WHITE);
    touchUp(jumpButton(), 0);
}

TEST_F(GameLayerTest, SpinFlipsTheFighterWithASmokePuffThatClearsItself)
{
    startRun();
    stepFrames(5);
    // Taken before the spin: the puff marks where the fighter was, not where it hangs afterwards.
    const Vec2 at = player()->getPosition();
    pressSpin();
    EXPECT_EQ(buttons()[1]->getColor(), engine::Color3B::WHITE); // pressed and released
    EXPECT_EQ(soundsStarted("SE_Turn.mp3"), 1u);
    EXPECT_TRUE(hanging());
    engine::Node* smoke = gameLayer()->getChildByTag(7);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->getLocalZOrder(), 7);
    EXPECT_EQ(smoke->getPosition(), at);
    // The puff lasts about 0.6 s: still there after 35 frames, gone after 37.
    stepFrames(35);
    EXPECT_NE(gameLayer()->getChildByTag(7), nullptr);
    stepFrames(2);
    EXPECT_EQ(gameLayer()->getChildByTag(7), nullptr);
}

TEST_F(GameLayerTest, ClimbingScoresEachNewFloorAndScrollsFromTheSecond)
{
    startRun();
    GameLayer* layer = gameLayer();
    jumpAndLand();
    EXPECT_EQ(currentFloor(), 1);
    EXPECT_EQ(scene()->getScore(), 1);
    EXPECT_EQ(layer->getPositionY(), 0) << "the first jump does not scroll";
    EXPECT_EQ(layer->getHighestLineData(), 1);

    for (int floor = 2; floor <= 3; ++floor) {
        SCOPED_TRACE(floor);
        jumpAndLand();
        EXPECT_EQ(currentFloor(), floor);
        EXPECT_EQ(scene()->getScore(), floor);
        EXPECT_EQ(layer->getHighestLineData(), floor);
        EXPECT_NEAR(layer->getPositionY(), -(floor - 1) * H() / 4, 0.01f);
    }

    // A drop from under floor 3 and the climb back score nothing; the next new floor does.
    pressSpin();
    ASSERT_TRUE(hanging());
    // From beneath floor 3 the same button drops the fighter, which lands on top of floor 2 and
    // upright again.
    jumpAndLand();
    EXPECT_EQ(currentFloor(), 2);
    EXPECT_FALSE(hanging());
    EXPECT_EQ(player()->getRotation(), 0);
    EXPECT_EQ(scene()->getScore(), 3);
    const float scrolled = layer->getPositionY();
    jumpAndLand();
    EXPECT_EQ(currentFloor(), 3);
    EXPECT_EQ(scene()->getScore(), 3);
    EXPECT_EQ(layer->getPositionY(), scrolled) << "a floor reached before does not scroll again";
    jumpAndLand();
    EXPECT_EQ(currentFloor(), 4);
    EXPECT_EQ(scene()->getScore(), 4);
    EXPECT_NEAR(layer->getPositionY(), -3 * H() / 4, 0.01f);
}

TEST_F(GameLayerTest, DropFromBeneathTheLowestFloorOfThePoolIsIgnored)
{
    // Beneath floor 0, and beneath floor 2 once floors 0 and 1 have been recycled to the top: the
    // spike wall waits there, but a jump pressed in the same moment as the spin must not address a
    // floor that is not below.
    for (int climbs : {0, 3}) {
        SCOPED_TRACE(climbs);
        startRun();
        for (int i = 0; i < climbs; ++i)
            jumpAndLand();
        // After three climbs the fighter is on floor 3 and the pool's lowest floor is 2, so one
        // spin and one drop bring it there. Without climbs it already stands on the lowest.
        if (climbs > 0) {
            pressSpin();
            jumpAndLand();
        }
        const int lowest = GameLayer::getMinDataLineSprite(gameLayer()->getLines());
        ASSERT_EQ(currentFloor(), lowest);
        // The climbs have already played this sound, so the check compares counts instead of
        // expecting none.
        const size_t jumpsBefore = soundsStarted("SE_Jump.mp3");

        // No frame passes between the two presses: a frame would let the spikes catch the fighter
        // before the jump is looked at.
        pressSpin();
        pressJump();
        EXPECT_EQ(currentFloor(), lowest);
        EXPECT_TRUE(hanging());
        EXPECT_EQ(soundsStarted("SE_Jump.mp3"), jumpsBefore);
        stepFrames(1);
        EXPECT_EQ(player()->getSpriteFrameName(), "main_player_die.png") << "the spikes take it";
        EXPECT_FALSE(player()->getCanJumping());
        director()->reset();
    }
}

TEST_F(GameLayerTest, SpikeDeathHangsTheFighterFlashesItUpAndDropsItOffTheScreen)
{
    startRun();
    stepFrames(5);
    const LineSprite* bottom = gameLayer()->getLines()[0].get();
    pressSpin();
    const float height = player()->getContentSize().height;
    // Counted just before the frame in which the spikes catch the fighter, so a footstep in the 17
    // frames up to the check below would show.
    const size_t steps = soundsStarted("SE_Foot_L.mp3") + soundsStarted("SE_Foot_R.mp3");
    stepFrames(1);

    NinjaSprite* fighter = player();
    EXPECT_FALSE(fighter->getCanJumping());
    EXPECT_TRUE(fighter->isFlippedY());
    EXPECT_EQ(fighter->getSpriteFrameName(), "main_player_die.png");
    EXPECT_FLOAT_EQ(fighter->getPositionY(), bottom->getPositionY() - height / 2);
    const float hungAt = fighter->getPositionY();
    EXPECT_FALSE(gameLayer()->getIsDead());

    stepFrames(6); // 0.1 s still, then rising
    EXPECT_FLOAT_EQ(fighter->getPositionY(), hungAt);
    // Six still frames and a rise of 0.15 s, 9 frames, make 15. The sixteenth is in the fall, and
    // only then is the fighter counted as dead and the sound played.
    stepFrames(10); // up 80 over 0.15 s, then the fall begins
    EXPECT_TRUE(gameLayer()->getIsDead());
    EXPECT_TRUE(scene()->getIsGameOver());
    EXPECT_EQ(soundsStarted("SE_Dead.mp3"), 1u);
    EXPECT_FALSE(fighter->isFlippedY());
    EXPECT_EQ(soundsStarted("SE_Foot_L.mp3") + soundsStarted("SE_Foot_R.mp3"), steps) << "the footsteps stopped";
    stepFrames(75);
    EXPECT_NEAR(fighter->getPositionY(), hungAt + 80 - 0.6f * H(), 0.5f);
}

TEST_F(GameLayerTest, EnemyDeathFreezesTheEnemiesFlashesAndEndsTheRunWithItsScore)
{
    startRun();
    jumpAndLand();
    ASSERT_EQ(scene()->getScore(), 1);
    GameLayer* layer = gameLayer();
    // The layer looks at the enemies in list order and stops at the first catch, so the catcher
    // has to come before the other one in the list.
    EnemySprite* catcher = layer->getEnemies()[0].get();
    EnemySprite* next = layer->getEnemies()[1].get();
    // One point to the right: close enough to touch, and enough to decide which way the catcher
    // must face.
    catcher->setPosition(player()->getPosition() + Vec2(1, 0));
    next->setPositionY(player()->getPositionY() + 100); // near enough for its side-switch timer
    next->setCanChangeLine(true);
    next->setSpinTime(0);
    // A wait of 100 s cannot run out here, so a timer at 0 means that it was not counted, not that
    // a switch has reset it.
    next->setTimeSpin(100);
    stepFrames(1);

    EXPECT_EQ(next->getSpinTime(), 0) << "no enemy after the catcher is looked at";
    for (const auto& enemy : layer->getEnemies())
        EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(catcher->isFlippedX()) << "faces the fighter on its left";
    EXPECT_FALSE(player()->getCanJumping());
    EXPECT_EQ(player()->getNumberOfRunningActions(), 0u);
    engine::Node* flash = layer->getChildByTag(7);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(sprite(flash)->getSpriteFrameName(), "main_effect_die_1.png");
    EXPECT_EQ(flash->getPosition(), player()->getPosition());

    // A second catch is not seen: the per-frame loop has stopped.
    next->setPosition(player()->getPosition());
    // The flash takes 0.05 + 3 * 0.1 = 0.35 s, or 21 frames: 19 leave it showing and two more
    // finish it. The game over waits for its end.
    stepFrames(19);
    EXPECT_NE(layer->getChildByTag(7), nullptr);
    EXPECT_FALSE(scene()->getIsGameOver());
    stepFrames(2); // 0.05 s and three frames of 0.1 s
    EXPECT_EQ(layer->getChildByTag(7), nullptr);
    EXPECT_TRUE(layer->getIsDead());
    EXPECT_EQ(player()->getSpriteFrameName(), "main_player_die.png");
    EXPECT_EQ(soundsStarted("SE_Dead.mp3"), 1u);
    EXPECT_TRUE(scene()->getIsGameOver());

    // Two seconds and one frame later the result screen is up with the run's single point, which
    // has also been stored as the best.
    stepFrames(121);
    const ClearLayer* result = shownLayer<ClearLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScorePoint(), 1);
    EXPECT_EQ(GameScene::getBestPoint(GameMode::Normal, 1), 1);
}
