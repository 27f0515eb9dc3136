/*
 * Pins how the game layer spawns enemies, times their legs and makes them patrol, turn about and
 * switch sides of their floor. The tests of random choices read the coming draws of the generator,
 * rewind it and recompute from them what the layer must produce, so they depend on the number and
 * order of its draws. The movement tests step frames of 1/60 s and read the enemy's state. All of
 * them work on a run that is built but not started, since enemies move and count time before the
 * first tap.
 */
#include "Classes/Game/GameLayer.h"

#include "Classes/Game/LineSprite.h"
#include "RunFixture.h"

#include <cmath>
#include <string>

using engine::Vec2;

class GameLayerEnemiesTest : public RunFixture {
protected:
    // A floor of the pool far above the fighter, with no enemy, numbered as the case needs.
    static LineSprite* emptyFloorNumbered(int number)
    {
        // Slot 5 starts without an enemy, because the opening tower fills only floors 2, 4, 6 and
        // 8.
        LineSprite* line = gameLayer()->getLines()[5].get();
        line->setData(number);
        return line;
    }

    // An enemy of the opening tower, standing still where the test puts it.
    static EnemySprite* heldEnemy(size_t index)
    {
        EnemySprite* enemy = gameLayer()->getEnemies().at(index).get();
        enemy->stopAllActions();
        return enemy;
    }

    // The next draws of the gameplay generator, without using them up.
    static std::vector<long> nextDraws(long seed, int count)
    {
        srand48(seed);
        std::vector<long> draws;
        for (int i = 0; i < count; ++i)
            draws.push_back(lrand48());
        // Seeding again rewinds the generator, so the code under test receives the draws returned
        // here. A draw made in between would shift them all.
        srand48(seed);
        return draws;
    }
};

TEST_F(GameLayerEnemiesTest, LegDurationsFollowTheSpeedClassOfTheFloor)
{
    runGame();
    // Rolls up to 50 give the 2.25 s class on the floors tried. Above that, floors up to 10 get
    // 3.25 s, floors 11 to 30 get 3.25 s up to roll 80 and 1.25 s from 81, and floors from 31 get
    // 1.25 s. The cases sit on both sides of these limits.
    const struct {
        int floor;
        long roll;
        float fastest; // the class's shortest leg
    } cases[] = {
        {10, 50, 2.25f}, {10, 51, 3.25f}, {10, 81, 3.25f}, {10, 99, 3.25f}, // never fast low down
        {11, 50, 2.25f}, {11, 80, 3.25f}, {11, 81, 1.25f}, {30, 81, 1.25f}, {30, 51, 3.25f},
        {31, 50, 2.25f}, {31, 51, 1.25f}, {31, 81, 1.25f},
    };
    LineSprite* line = emptyFloorNumbered(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor);
        SCOPED_TRACE(c.roll);
        line->setData(c.floor);
        const long seed = seedForDraws({{100, c.roll}});
        // The second draw adds 0 to 49 hundredths to the class's shortest leg: a draw of 137
        // leaves 37, so the 2.25 s class gives (225 + 37) * 0.01 = 2.62 s.
        const long hundredths = nextDraws(seed, 2)[1] % 50;
        EXPECT_FLOAT_EQ(gameLayer()->randomDurationMove(line), (c.fastest * 100 + float(hundredths)) * 0.01f);
    }
}

TEST_F(GameLayerEnemiesTest, SpawnDrawsKindSideSwitchTimerAndPlaceInOrder)
{
    // Legs under 1.75 s take kinds 5 and 6, legs under 2.75 s kinds 3 and 4, longer ones kinds 1
    // and 2. The highest roll that grants side switches is 40 on floors 6 to 20, 60 on floors 21
    // to 39 and 80 on floor 40; floor 5 makes no roll and grants none.
    const struct {
        float leg;
        int floor;
        long switchRoll; // the draw that may grant side switches, on floors above 5
        int firstKind;
        float legsBetweenSwitches;
        bool canChangeLine;
    } cases[] = {
        {1.74f, 6, 40, 5, 3.0f, true},  {1.75f, 6, 41, 3, 2.0f, false}, {2.74f, 20, 40, 3, 2.0f, true},
        {2.75f, 20, 41, 1, 1.0f, false}, {3.3f, 21, 60, 1, 1.0f, true},  {2.3f, 39, 61, 3, 2.0f, false},
        {1.3f, 40, 80, 5, 3.0f, true},  {1.3f, 40, 81, 5, 3.0f, false}, {2.0f, 5, 0, 3, 2.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leg);
        SCOPED_TRACE(c.floor);
        runGame();
        LineSprite* line = emptyFloorNumbered(c.floor);
        const bool rolls = c.floor > 5;
        // Any number leaves 0 when divided by 1, so {1, 0} accepts every draw and only the third
        // is constrained. Floor 5 has no roll to steer.
        const long seed = rolls ? seedForDraws({{1, 0}, {1, 0}, {100, c.switchRoll}}) : 7;
        // kind, the enemy's own coin toss, [the side-switch roll], the timer, the place
        const std::vector<long> draws = nextDraws(seed, 5);
        const long* next = draws.data();
        const int kind = c.firstKind + int(*next++ % 2);
        const bool headsLeft = *next++ % 2 == 0;
        if (rolls)
            ++next;
        // The wait is the leg times a number with one drawn decimal: for a 2.0 s leg, 2 legs and a
        // draw ending in 7, 2.0 * 27 * 0.1 = 5.4 s.
        const float timeSpin = c.leg * float(c.legsBetweenSwitches * 10 + float(*next++ % 10)) * 0.1f;
        const long place = *next++;

        gameLayer()->spawnAnEnemy(line, false, c.leg);
        EnemySprite* enemy = gameLayer()->getEnemies().back().get();
        ASSERT_EQ(enemy->getCurrentLineIn(), line);
        EXPECT_EQ(enemy->getParent(), gameLayer());
        EXPECT_EQ(enemy->getTag(), 5);
        EXPECT_EQ(enemy->getLocalZOrder(), 5);
        EXPECT_EQ(enemy->getSpriteName(), "main_enemy_" + std::to_string(kind) + "_%d.png");
        EXPECT_EQ(enemy->getPosInLine(), ENEMY_POSITION_TOP);
        EXPECT_EQ(enemy->getDirection(), headsLeft ? ENEMY_DIRECTION_LEFT : ENEMY_DIRECTION_RIGHT);
        EXPECT_EQ(enemy->isFlippedX(), headsLeft);
        EXPECT_EQ(enemy->getCanChangeLine(), c.canChangeLine);
        EXPECT_FLOAT_EQ(enemy->getTimeSpin(), timeSpin);
        EXPECT_FLOAT_EQ(enemy->getDurationMove(), c.leg);
        EXPECT_EQ(enemy->getSpinTime(), 0);
        const float w = enemy->getContentSize().width;
        EXPECT_FLOAT_EQ(enemy->getPositionX(), float(place % long(W() - w)) + w / 2);
        director()->reset();
    }
}

TEST_F(GameLayerEnemiesTest, FirstLegRunsToTheEndItHeadsForThenThePatrolGoesEndToEnd)
{
    runGame();
    LineSprite* line = emptyFloorNumbered(3);
    srand48(11);
    gameLayer()->spawnAnEnemy(line, false, 2.0f);
    EnemySprite* enemy = gameLayer()->getEnemies().back().get();
    const float w = enemy->getContentSize().width;
    const float x = enemy->getPositionX();
    const bool left = enemy->getDirection() == ENEMY_DIRECTION_LEFT;
    const float end = left ? 0.3f * w : W() - 0.3f * w;
    const float other = left ? W() - 0.3f * w : 0.3f * w;
    // The first leg lasts the distance to the wall divided by W - w, in seconds, not the 2 s of a
    // patrol leg. The ratio can pass 1 when an enemy starts near the wall behind it: with W 640
    // and w 80, x 60 heading right gives 580 / 560.
    const float firstLeg = (left ? x : W() - x) / (W() - w);
    ASSERT_LE(firstLeg, 1.0f);

    const int legFrames = int(std::lround(firstLeg * 60));
    stepFrames(legFrames / 2);
    EXPECT_GT(std::abs(enemy->getPositionX() - x), 0.01f) << "on its way";
    EXPECT_GT(std::abs(enemy->getPositionX() - end), 0.01f);
    stepFrames(legFrames - legFrames / 2 + 1);
    EXPECT_NEAR(enemy->getPositionX(), end, 0.5f);
    stepFrames(120); // one patrol leg of 2 s
    EXPECT_NEAR(enemy->getPositionX(), other, 0.5f);
    stepFrames(120);
    EXPECT_NEAR(enemy->getPositionX(), end, 0.5f);
    EXPECT_GT(enemy->getNumberOfRunningActions(), 0u);
}

TEST_F(GameLayerEnemiesTest, EnemyWiderThanTheScreenPatrolsFromTheMiddle)
{
    // A screen 30 points wide (and tall enough that no enemy reaches the fighter): no enemy has room
    // for a random place, nor for a first leg timed by it.
    m_view.setFrameSize(engine::Size(60, 1800));
    m_view.setDesignResolutionSize(30, 900);
    runGame();
    ASSERT_FALSE(gameLayer()->getEnemies().empty());
    for (const auto& enemy : gameLayer()->getEnemies()) {
        // W - w is at most 1 here and can be zero or negative, where a remainder or a division by
        // it would fail, so the enemy must start in the middle.
        ASSERT_GE(enemy->getContentSize().width, W() - 1);
        EXPECT_NEAR(enemy->getPositionX(), W() / 2, 0.5f);
    }
    stepFrames(60);
    for (const auto& enemy : gameLayer()->getEnemies()) {
        EXPECT_TRUE(std::isfinite(enemy->getPositionX()));
        EXPECT_GT(std::abs(enemy->getPositionX() - W() / 2), 0.1f) << "it patrols";
    }
}

TEST_F(GameLayerEnemiesTest, EnemiesTurnAboutAtHalfTheirWidthFromTheWalls)
{
    runGame();
    EnemySprite* enemy = heldEnemy(0);
    const float w = enemy->getContentSize().width;
    // The limit itself counts: with a width of 80, an enemy heading left turns at x 40 and carries
    // on at 41. Heading left means mirrored, so the flip changes with the direction.
    const struct {
        float x;
        ENEMY_DIRECTION before, after;
        bool mirrored;
    } cases[] = {
        {0.5f * w, ENEMY_DIRECTION_LEFT, ENEMY_DIRECTION_RIGHT, false},
        {0.5f * w + 1, ENEMY_DIRECTION_LEFT, ENEMY_DIRECTION_LEFT, true},
        {W() - 0.5f * w, ENEMY_DIRECTION_RIGHT, ENEMY_DIRECTION_LEFT, true},
        {W() - 0.5f * w - 1, ENEMY_DIRECTION_RIGHT, ENEMY_DIRECTION_RIGHT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        enemy->setPositionX(c.x);
        enemy->setDirection(c.before);
        enemy->setFlippedX(c.before == ENEMY_DIRECTION_LEFT);
        stepFrames(1);
        EXPECT_EQ(enemy->getDirection(), c.after);
        EXPECT_EQ(enemy->isFlippedX(), c.mirrored);
    }
}

TEST_F(GameLayerEnemiesTest, SideSwitchTimerRunsOnlyWithin80PercentOfTheScreenAboveTheFighter)
{
    runGame();
    const float limit = player()->getPositionY() + 0.8f * H();
    EnemySprite* enemy = heldEnemy(0);
    // The reach is strict: exactly 0.8 screens up is already too far. The case that switches comes
    // last because the new wait it draws is checked after the loop.
    const struct {
        float y;
        bool canChangeLine;
        bool switches;
    } cases[] = {
        {limit, true, false},
        {limit + 50, true, false},
        {limit - 1, false, false},
        {limit - 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y - limit);
        SCOPED_TRACE(c.canChangeLine);
        enemy->stopAllActions();
        enemy->setPositionY(c.y);
        enemy->setCanChangeLine(c.canChangeLine);
        enemy->setSpinTime(0.5f); // time is up
        enemy->setTimeSpin(0.5f);
        const ENEMY_POSITION_WITH_LINE side = enemy->getPosInLine();
        stepFrames(1);
        EXPECT_EQ(enemy->getPosInLine() != side, c.switches);
        EXPECT_EQ(enemy->getSpinTime(), c.switches ? 0 : 0.5f);
    }
    // A new wait of one to two legs for a slow enemy, two to three for a medium one, three to four for a fast one.
    const float leg = enemy->getDurationMove();
    const float legs = leg < 1.75f ? 3 : leg < 2.75f ? 2 : 1;
    EXPECT_GE(enemy->getTimeSpin(), leg * legs - 1e-4f);
    EXPECT_LE(enemy->getTimeSpin(), leg * (legs + 0.9f) + 1e-4f);
}

TEST_F(GameLayerEnemiesTest, SideSwitchTimerCountsFrameTimeUntilTheWaitIsOver)
{
    runGame();
    EnemySprite* enemy = heldEnemy(0);
    enemy->setPositionY(player()->getPositionY() + H() / 2);
    enemy->setCanChangeLine(true);
    enemy->setSpinTime(0);
    enemy->setTimeSpin(0.5f);
    stepFrames(15);
    EXPECT_NEAR(enemy->getSpinTime(), 0.25f, 1e-4f);
    EXPECT_EQ(enemy->getPosInLine(), ENEMY_POSITION_TOP);
    int frames = 15;
    while (enemy->getPosInLine() == ENEMY_POSITION_TOP && frames < 60) {
        stepFrames(1);
        ++frames;
    }
    // Adding 1/60 thirty times in floating point may end just below 0.5, which costs another
    // frame, so one frame either way is allowed.
    EXPECT_NEAR(frames, 31, 1) << "30 frames of waiting, then the switch";
    EXPECT_EQ(enemy->getSpinTime(), 0);
}
