/*
 * Checks how an enemy is built on a floor line, how it patrols between the walls and how it hops
 * to the floor's other face. A test makes an enemy, overrides the end and heading that creation
 * picked at random, starts a movement and then steps the fixture's frames, so timing is counted in
 * frames (30 for half a second) and not read from a clock. Expected positions come from the
 * sprite's own width and from the line's standing and hanging heights, so they follow the artwork.
 * Loops that add several enemies remove each one before placing the next.
 */
#include "PlayfieldFixture.h"

#include "Classes/Game/EnemySprite.h"
#include "Classes/Game/LineSprite.h"

#include <cmath>
#include <cstdlib>

namespace {

class EnemySpriteTest : public PlayfieldFixture {
protected:
    // An enemy of kind 3 on floor 2, patrolling `seconds` per leg, moved to x heading `dir`.
    EnemySprite* place(float x, ENEMY_DIRECTION dir, float seconds = 1.0f,
                       ENEMY_POSITION_WITH_LINE pos = ENEMY_POSITION_TOP)
    {
        // The direction given here does not last: creation tosses a coin for the starting end and
        // heading. Position and direction are therefore set afterwards, and a patrol begins only
        // when the test calls startMoving() or spining().
        EnemySprite* enemy = EnemySprite::create(line(2), pos, ENEMY_DIRECTION_LEFT, 3);
        m_playfield->addChild(enemy, 5, 5);
        enemy->setPositionX(x);
        enemy->setDirection(dir);
        enemy->setDurationMove(seconds);
        return enemy;
    }

    // The coin the initialiser tosses right after srand48(seed).
    static long coinAfterSeeding(long seed)
    {
        // Seeds, draws the coin, then seeds again, so the next lrand48() draw, the one inside
        // create(), repeats the value returned. Another draw between this call and create() would
        // break the match. lrand48() is never negative, so the result is 0 or 1 and can index an
        // array.
        srand48(seed);
        const long coin = lrand48() % 2;
        srand48(seed);
        return coin;
    }
};

TEST_F(EnemySpriteTest, KindChoosesTheFramePattern)
{
    // Kinds 0 and 7 lie just outside the valid range 1 to 6: they still give an enemy, but with an
    // empty pattern and no frame name.
    const struct {
        int kind;
        const char* pattern;
    } cases[] = {
        {0, ""},
        {1, "main_enemy_1_%d.png"},
        {2, "main_enemy_2_%d.png"},
        {3, "main_enemy_3_%d.png"},
        {4, "main_enemy_4_%d.png"},
        {5, "main_enemy_5_%d.png"},
        {6, "main_enemy_6_%d.png"},
        {7, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EnemySprite* enemy = EnemySprite::create(line(2), ENEMY_POSITION_TOP, ENEMY_DIRECTION_LEFT, c.kind);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getSpriteName(), c.pattern);
        // The first picture is the pattern with 1 for %d: kind 3 starts on main_enemy_3_1.png.
        const std::string first = *c.pattern ? "main_enemy_" + std::to_string(c.kind) + "_1.png" : "";
        EXPECT_EQ(enemy->getSpriteFrameName(), first);
    }
    // A name set from outside is the enemy's own, whatever becomes of the string it came from.
    EnemySprite* renamed = EnemySprite::create(line(2), ENEMY_POSITION_TOP, ENEMY_DIRECTION_LEFT, 1);
    // The argument is a temporary that dies at the end of this statement, so the check below would
    // read freed memory if the enemy kept only a pointer to its characters.
    renamed->setSpriteName(std::string("main_enemy_") + "3_%d.png");
    EXPECT_EQ(renamed->getSpriteName(), "main_enemy_3_%d.png");
}

TEST_F(EnemySpriteTest, StartsAtTheEndACoinTossPicksOnTheFaceItWasGiven)
{
    const struct {
        ENEMY_POSITION_WITH_LINE pos;
        long seed;
    } cases[] = {{ENEMY_POSITION_TOP, 1}, {ENEMY_POSITION_TOP, 2}, {ENEMY_POSITION_BOTTOM, 3}, {ENEMY_POSITION_BOTTOM, 4}};
    bool seen[2] = {false, false};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        const long coin = coinAfterSeeding(c.seed);
        seen[coin] = true;
        // ENEMY_DIRECTION_RIGHT is passed in each case, yet a coin of 0 must give LEFT: the toss
        // decides, not the argument.
        EnemySprite* enemy = EnemySprite::create(line(2), c.pos, ENEMY_DIRECTION_RIGHT, 1);
        const engine::Size size = enemy->getContentSize();
        EXPECT_EQ(enemy->getCurrentLineIn(), line(2));
        EXPECT_EQ(enemy->getPosInLine(), c.pos);
        EXPECT_FLOAT_EQ(enemy->getSpinTime(), 0);
        if (coin == 0) {
            EXPECT_FLOAT_EQ(enemy->getPositionX(), size.width / 2);
            EXPECT_EQ(enemy->getDirection(), ENEMY_DIRECTION_LEFT);
        } else {
            EXPECT_FLOAT_EQ(enemy->getPositionX(), W() - size.width / 2);
            EXPECT_EQ(enemy->getDirection(), ENEMY_DIRECTION_RIGHT);
        }
        const bool onTop = c.pos == ENEMY_POSITION_TOP;
        EXPECT_FLOAT_EQ(enemy->getPositionY(), onTop ? line(2)->standingY(size.height) : line(2)->hangingY(size.height));
        EXPECT_EQ(enemy->isFlippedY(), !onTop);
    }
    // Without seeds for both results, one branch above would go untested unnoticed.
    EXPECT_TRUE(seen[0] && seen[1]) << "pick seeds that toss both ways";
}

TEST_F(EnemySpriteTest, WalksOnItsTwoFramesATenthOfASecondEach)
{
    EnemySprite* enemy = place(160, ENEMY_DIRECTION_LEFT);
    // Samples fall mid-picture, away from the changes: 3 frames are 0.05 s, 9 are 0.15 s and 15
    // are 0.25 s, by which time the first picture is back.
    stepFrames(3);
    EXPECT_EQ(enemy->getSpriteFrameName(), "main_enemy_3_1.png");
    stepFrames(6);
    EXPECT_EQ(enemy->getSpriteFrameName(), "main_enemy_3_2.png");
    stepFrames(6);
    EXPECT_EQ(enemy->getSpriteFrameName(), "main_enemy_3_1.png");
}

TEST_F(EnemySpriteTest, HitRectangleIsANarrowBandOfTheSpriteWhicheverWayItFaces)
{
    EnemySprite* enemy = place(200, ENEMY_DIRECTION_LEFT);
    enemy->setContentSize(engine::Size(100, 100));
    enemy->setPosition(200, 300);
    // The band runs from 21 left of x = 200 to 28 right of it, so one that turned with the sprite
    // would start at 172, not 179.
    for (bool mirrored : {false, true}) {
        enemy->setFlippedX(mirrored);
        enemy->setFlippedY(mirrored);
        const engine::Rect rect = enemy->getRect();
        EXPECT_FLOAT_EQ(rect.origin.x, 179);
        EXPECT_FLOAT_EQ(rect.origin.y, 260);
        EXPECT_FLOAT_EQ(rect.size.width, 49);
        EXPECT_FLOAT_EQ(rect.size.height, 80);
    }
}

TEST_F(EnemySpriteTest, PatrolRestartsHeadingAwayFromANearWallAndGoesToAndFroForEver)
{
    // A throwaway enemy, made only to learn the sprite's width, which the cases and patrol ends
    // depend on.
    EnemySprite* probe = place(0, ENEMY_DIRECTION_LEFT);
    const float w = probe->getContentSize().width;
    probe->removeFromParent();
    const struct {
        const char* name;
        float x;
        ENEMY_DIRECTION dir;
        ENEMY_DIRECTION heading;
    } cases[] = {
        {"mid-floor keeps heading left", 160, ENEMY_DIRECTION_LEFT, ENEMY_DIRECTION_LEFT},
        {"mid-floor keeps heading right", 160, ENEMY_DIRECTION_RIGHT, ENEMY_DIRECTION_RIGHT},
        {"at two widths from the left wall", 2 * w, ENEMY_DIRECTION_LEFT, ENEMY_DIRECTION_RIGHT},
        {"at two widths from the right wall", W() - 2 * w, ENEMY_DIRECTION_RIGHT, ENEMY_DIRECTION_LEFT},
    };
    const float leftEnd = 0.3f * w;
    const float rightEnd = W() - 0.3f * w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySprite* enemy = place(c.x, c.dir, 0.5f);
        const float y = enemy->getPositionY();
        // A point far outside the playfield: the y check below fails if startMoving() placed the
        // enemy there.
        enemy->startMoving(engine::Vec2(-999, -999));
        EXPECT_EQ(enemy->getDirection(), c.heading);
        const bool left = c.heading == ENEMY_DIRECTION_LEFT;
        // A leg lasts the full 0.5 s however short it is, so the first one, from mid-floor or near
        // a wall, also ends after 30 frames.
        stepFrames(30);
        EXPECT_NEAR(enemy->getPositionX(), left ? leftEnd : rightEnd, 1e-3);
        stepFrames(30);
        EXPECT_NEAR(enemy->getPositionX(), left ? rightEnd : leftEnd, 1e-3);
        stepFrames(30);
        EXPECT_NEAR(enemy->getPositionX(), left ? leftEnd : rightEnd, 1e-3);
        EXPECT_FLOAT_EQ(enemy->getPositionY(), y);
        enemy->removeFromParent();
    }
}

TEST_F(EnemySpriteTest, GoingUnderTheFloorTurnsUpsideDownOnlyWhenItLands)
{
    EnemySprite* enemy = place(200, ENEMY_DIRECTION_LEFT, 2.0f);
    const engine::Size size = enemy->getContentSize();
    enemy->spining();
    EXPECT_EQ(enemy->getPosInLine(), ENEMY_POSITION_BOTTOM);
    EXPECT_FALSE(enemy->isFlippedY());
    // The hop takes 0.45 s, 27 frames. This stops two short of landing, and the three steps
    // further down end one past it.
    stepFrames(framesOf(0.45f) - 2);
    EXPECT_FALSE(enemy->isFlippedY());
    EXPECT_GT(enemy->getPositionY(), line(2)->hangingY(size.height));
    // The hop goes straight up and over: it does not move along the floor.
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 200);
    stepFrames(3);
    EXPECT_TRUE(enemy->isFlippedY());
    EXPECT_NEAR(enemy->getPositionY(), line(2)->hangingY(size.height), 1e-3);
}

TEST_F(EnemySpriteTest, ComingBackOnTopTurnsUprightBeforeTheHop)
{
    EnemySprite* enemy = place(200, ENEMY_DIRECTION_RIGHT, 2.0f, ENEMY_POSITION_BOTTOM);
    const engine::Size size = enemy->getContentSize();
    // Makes sure the enemy starts upside down; otherwise the upright check after spining() would
    // prove nothing.
    ASSERT_TRUE(enemy->isFlippedY());
    enemy->spining();
    EXPECT_EQ(enemy->getPosInLine(), ENEMY_POSITION_TOP);
    EXPECT_FALSE(enemy->isFlippedY());
    stepFrames(framesOf(0.45f) + 1);
    EXPECT_FALSE(enemy->isFlippedY());
    EXPECT_NEAR(enemy->getPositionY(), line(2)->standingY(size.height), 1e-3);
}

TEST_F(EnemySpriteTest, AfterTheHopItRunsToItsEndAndPatrolsOnThoughTheRestartStopsTheSwitch)
{
    const struct {
        ENEMY_DIRECTION dir;
        float x;
    } cases[] = {{ENEMY_DIRECTION_LEFT, 200.6f}, {ENEMY_DIRECTION_RIGHT, 100.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        const float seconds = 2.0f;
        EnemySprite* enemy = place(c.x, c.dir, seconds);
        const float w = enemy->getContentSize().width;
        const float span = W() - w;
        const bool left = c.dir == ENEMY_DIRECTION_LEFT;
        // The run after the hop ends half a width from the wall, whereas patrol legs go on to 0.3
        // of a width.
        const float endX = left ? w / 2 : W() - w / 2;
        // The pace is that of crossing span in `seconds`, with the distance cut to whole points.
        // For example, with a floor 320 wide and a sprite 40 wide, the left case gives 2 × (200 +
        // 20) / 280, about 1.57 s, and the right case 2 × 199 / 280, about 1.42 s.
        const float run = left ? seconds * (std::trunc(c.x) + w / 2) / span
                               : seconds * std::fabs(std::trunc(W() - w - c.x + w / 2)) / span;
        enemy->spining();
        const int frames = stepUntil([&] { return std::fabs(enemy->getPositionX() - endX) < 1e-3f; });
        EXPECT_NEAR(frames, framesOf(0.45f + run), 1);

        // The switch's last step restarts the patrol, which stops the switch itself: the enemy must
        // walk on, with its animation, from this end to the far one and back.
        stepFrames(1);
        // The two are the walking animation and the patrol. A third would mean the switch was
        // still running, and a single one that the restart had stopped too much.
        EXPECT_EQ(enemy->getNumberOfRunningActions(), 2u);
        EXPECT_EQ(enemy->getDirection(), left ? ENEMY_DIRECTION_RIGHT : ENEMY_DIRECTION_LEFT);
        const float farEnd = left ? W() - 0.3f * w : 0.3f * w;
        const float nearEnd = left ? 0.3f * w : W() - 0.3f * w;
        // stepUntil() gives -1 when its frame limit runs out; the limit is one leg plus two frames
        // of slack.
        EXPECT_NE(stepUntil([&] { return std::fabs(enemy->getPositionX() - farEnd) < 1e-3f; }, framesOf(seconds) + 2), -1);
        EXPECT_NE(stepUntil([&] { return std::fabs(enemy->getPositionX() - nearEnd) < 1e-3f; }, framesOf(seconds) + 2), -1);
        EXPECT_EQ(enemy->getPosInLine(), ENEMY_POSITION_BOTTOM);
        EXPECT_TRUE(enemy->isFlippedY());
        enemy->removeFromParent();
    }
}

TEST_F(EnemySpriteTest, WithoutItsImagesAnEnemyIsStillMadeAndStillPatrols)
{
    // Has to come before create(), which then finds no picture for kind 5.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kAtlas);
    EnemySprite* enemy = EnemySprite::create(line(2), ENEMY_POSITION_TOP, ENEMY_DIRECTION_LEFT, 5);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getSpriteFrame(), nullptr);
    m_playfield->addChild(enemy, 5, 5);
    enemy->setDurationMove(0.5f);
    enemy->setPositionX(160);
    enemy->setDirection(ENEMY_DIRECTION_LEFT);
    enemy->startMoving(enemy->getPosition());
    stepFrames(30);
    // With no picture the width is 0, so the left end, 0.3 of a width, falls at x = 0, and 160 is
    // not near a wall, so the heading stays left.
    EXPECT_NEAR(enemy->getPositionX(), 0, 0.05);
}

} // namespace
