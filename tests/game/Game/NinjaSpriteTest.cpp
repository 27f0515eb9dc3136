/*
 * Steps a fighter frame by frame through its spins, leaps, drops and landings and checks where it
 * ends up, how long it takes and what state it is in. A spin or a landing starts a run leg, whose
 * end shows as getisNinjaUpdate(), while a leap or drop turns getCanJumping() off until the
 * landing turns it back on; the helpers wait on these two flags. Movement is tried on a bare
 * playfield. Scoring needs the whole game, so those tests use a second fixture with a real run.
 */
#include "PlayfieldFixture.h"
#include "RunFixture.h"

#include "Classes/Game/LineSprite.h"
#include "Classes/Game/NinjaSprite.h"

#include <cmath>

namespace {

class NinjaSpriteTest : public PlayfieldFixture {
protected:
    // A fighter on top of floor `floor`, moved to x, heading `dir`, with its commands on.
    NinjaSprite* place(float x, NINJA_DIRECTION dir, int floor = 0)
    {
        // A new fighter stands at its floor's centre with commands off, so x and the flag are set
        // afterwards. The playfield holds it as a child, and the looping tests that use this
        // helper remove it before the next case.
        NinjaSprite* ninja = NinjaSprite::create(NINJA_POSITION_TOP, line(floor), dir);
        m_playfield->addChild(ninja, 6, 6);
        ninja->setPositionX(x);
        ninja->setCanJumping(true);
        return ninja;
    }

    // Steps through a run leg: it must end at endX after `seconds`, asking for the patrol.
    void expectLeg(NinjaSprite* ninja, float endX, float seconds)
    {
        // A leg that does not end gives -1, which fails the frame check too. One frame of slack
        // covers the rounding of a duration to whole frames.
        const int frames = stepUntil([ninja] { return ninja->getisNinjaUpdate(); });
        EXPECT_NEAR(frames, framesOf(seconds), 1);
        EXPECT_NEAR(ninja->getPositionX(), endX, 1e-3);
    }

    // Steps until the jump or drop has landed; the frames it took.
    int land(NinjaSprite* ninja)
    {
        // The flag goes off in jumpingTo() and comes back at the landing. With no jump under way
        // it is already on, and this returns 1.
        return stepUntil([ninja] { return ninja->getCanJumping(); });
    }

    // Leg times count whole points, so a distance of 209.4 counts as 209. The sign is dropped.
    static float trunc(float v) { return std::fabs(std::trunc(v)); }
};

TEST_F(NinjaSpriteTest, IsPlacedOnTopOfItsFloorFacingItsWay)
{
    for (NINJA_DIRECTION dir : {NINJA_DIRECTION_LEFT, NINJA_DIRECTION_RIGHT}) {
        NinjaSprite* ninja = NinjaSprite::create(NINJA_POSITION_TOP, line(3), dir);
        ASSERT_NE(ninja, nullptr);
        EXPECT_EQ(ninja->getSpriteFrameName(), "main_player_jump_1.png");
        EXPECT_EQ(ninja->getPosition(),
                  engine::Vec2(line(3)->getPositionX(), line(3)->standingY(ninja->getContentSize().height)));
        EXPECT_EQ(ninja->isFlippedX(), dir == NINJA_DIRECTION_RIGHT);
        EXPECT_FALSE(ninja->isFlippedY());
        EXPECT_EQ(ninja->getCurrentLineIn(), line(3));
        EXPECT_EQ(ninja->getCurrentLineID(), 3);
        EXPECT_EQ(ninja->getNinjaDirection(), dir);
        EXPECT_EQ(ninja->getPosInLine(), NINJA_POSITION_TOP);
        EXPECT_EQ(ninja->getNinjaState(), NINJA_STATE_NONE);
        EXPECT_FALSE(ninja->getCanJumping());
        EXPECT_FALSE(ninja->getisNinjaUpdate());
    }
}

TEST_F(NinjaSpriteTest, HitRectangleIsFourFifthsOfTheFighterCentredOnItWhicheverWayUp)
{
    NinjaSprite* ninja = place(150, NINJA_DIRECTION_LEFT);
    // A fixed size gives plain numbers: 0.8 * 50 = 40 and 0.8 * 60 = 48, so the corner lies at 150
    // - 20 = 130 and 200 - 24 = 176.
    ninja->setContentSize(engine::Size(50, 60));
    ninja->setPosition(150, 200);
    for (bool upsideDown : {false, true}) {
        ninja->setFlippedY(upsideDown);
        const engine::Rect rect = ninja->getRect();
        EXPECT_FLOAT_EQ(rect.origin.x, 130);
        EXPECT_FLOAT_EQ(rect.origin.y, 176);
        EXPECT_FLOAT_EQ(rect.size.width, 40);
        EXPECT_FLOAT_EQ(rect.size.height, 48);
    }
}

TEST_F(NinjaSpriteTest, SpinHangsBeneathAtOnceAndRunsToTheEndItIsHeadingFor)
{
    const struct {
        NINJA_DIRECTION dir;
        float x;
    } cases[] = {{NINJA_DIRECTION_LEFT, 200}, {NINJA_DIRECTION_RIGHT, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        NinjaSprite* ninja = place(c.x, c.dir);
        const float w = ninja->getContentSize().width;
        const float h = ninja->getContentSize().height;
        ninja->spining();
        // No frame has been stepped yet: the flip, the side and the height change inside the call,
        // and x does not.
        EXPECT_TRUE(ninja->isFlippedY());
        EXPECT_EQ(ninja->getPosInLine(), NINJA_POSITION_BOTTOM);
        EXPECT_FLOAT_EQ(ninja->getPositionY(), line(0)->hangingY(h));
        EXPECT_FLOAT_EQ(ninja->getPositionX(), c.x);
        EXPECT_TRUE(ninja->getCanJumping());
        // A full screen width takes 1.5 s. Heading left, half the fighter's width is added to x;
        // heading right, it is taken off the distance to the wall, so the two are not mirror
        // images. With w = 20 and x = 200, the left leg takes 1.5 * 210 / 320, about 0.98 s.
        if (c.dir == NINJA_DIRECTION_LEFT)
            expectLeg(ninja, w / 2, 1.5f * (trunc(c.x) + w / 2) / W());
        else
            expectLeg(ninja, W() - w / 2, 1.5f * trunc(W() - c.x - w / 2) / W());
        EXPECT_FLOAT_EQ(ninja->getPositionY(), line(0)->hangingY(h));
        EXPECT_EQ(ninja->getCurrentLineIn(), line(0));
        ninja->removeFromParent();
    }
}

TEST_F(NinjaSpriteTest, SpinningTwiceStandsOnTopAgainAndRestartsTheLegFromWhereItIs)
{
    NinjaSprite* ninja = place(250, NINJA_DIRECTION_LEFT);
    const float w = ninja->getContentSize().width;
    ninja->spining();
    stepFrames(10);
    const float x = ninja->getPositionX();
    ASSERT_LT(x, 250);
    ninja->spining();
    EXPECT_FALSE(ninja->isFlippedY());
    EXPECT_EQ(ninja->getPosInLine(), NINJA_POSITION_TOP);
    EXPECT_FLOAT_EQ(ninja->getPositionY(), line(0)->standingY(ninja->getContentSize().height));
    // The time is counted from the second spin and from x, so neither a leftover first leg nor a
    // time worked out from 250 would fit.
    expectLeg(ninja, w / 2, 1.5f * (trunc(x) + w / 2) / W());
}

TEST_F(NinjaSpriteTest, JumpLeapsOntoTheFloorAboveInAnArcAndLandsRunning)
{
    NinjaSprite* ninja = place(200, NINJA_DIRECTION_LEFT);
    const float startY = ninja->getPositionY();
    ninja->jumpingTo(line(1));
    // The floor, its number and the side change as the leap begins, while the fighter is still in
    // the air. Commands come back at the landing.
    EXPECT_FALSE(ninja->getCanJumping());
    EXPECT_EQ(ninja->getCurrentLineIn(), line(1));
    EXPECT_EQ(ninja->getCurrentLineID(), 1);
    EXPECT_EQ(ninja->getPosInLine(), NINJA_POSITION_TOP);

    // Half-way through the 0.45 s leap the arc stands (rise - 45) above the straight line.
    const float landingY = line(1)->standingY(ninja->getContentSize().height);
    // Nine steps of 0.025 s make 0.225 s, the middle of the leap, where the arc adds its full
    // height to the straight line.
    stepFrames(9, 0.025f);
    const float rise = landingY - startY;
    EXPECT_NEAR(ninja->getPositionY(), startY + rise / 2 + (rise - 45), 0.5);
    EXPECT_EQ(ninja->getSpriteFrameName(), "main_player_jump_1.png");
    // At 13 steps, or 0.325 s, the second jump picture is showing.
    stepFrames(4, 0.025f);
    EXPECT_EQ(ninja->getSpriteFrameName(), "main_player_jump_2.png");

    EXPECT_NE(land(ninja), -1);
    // The exact match holds because the landing's own leg starts to move the fighter in the next
    // frame, not in this one.
    EXPECT_EQ(ninja->getPosition(), engine::Vec2(200 - 0.3f * W(), landingY));
    EXPECT_FLOAT_EQ(ninja->getRotation(), 0);
}

TEST_F(NinjaSpriteTest, DropTurnsUprightAtOnceSpinsDownAndLandsUnrotated)
{
    NinjaSprite* ninja = place(150, NINJA_DIRECTION_RIGHT, 1);
    // Hangs the fighter under floor 1, the position from which the drops here begin.
    ninja->spining();
    ninja->jumpingTo(line(0));
    EXPECT_FALSE(ninja->isFlippedY());
    EXPECT_EQ(ninja->getPosInLine(), NINJA_POSITION_TOP);
    EXPECT_EQ(ninja->getCurrentLineIn(), line(0));
    EXPECT_EQ(ninja->getCurrentLineID(), 0);
    const std::string frame = ninja->getSpriteFrameName();

    stepFrames(10);
    EXPECT_GT(ninja->getRotation(), 0);
    EXPECT_EQ(ninja->getSpriteFrameName(), frame);
    // Ten frames have already gone by, so they are added to the rest: 0.45 s is 27 frames.
    EXPECT_NEAR(10 + land(ninja), framesOf(0.45f), 1);
    EXPECT_EQ(ninja->getPosition(),
              engine::Vec2(150 + 0.4f * W(), line(0)->standingY(ninja->getContentSize().height)));
    // The landing cut the 0.5 s turn short; it does not come back.
    EXPECT_FLOAT_EQ(ninja->getRotation(), 0);
    // The turn would have lasted 30 frames; these five take the count from about 27 past that.
    stepFrames(5);
    EXPECT_FLOAT_EQ(ninja->getRotation(), 0);
}

TEST_F(NinjaSpriteTest, LeapsAndDropsThatWouldLeaveTheScreenLandAtItsEdge)
{
    const struct {
        const char* name;
        bool drop;
        NINJA_DIRECTION dir;
        float x;
        bool clamped;
    } cases[] = {
        {"leap left off the screen", false, NINJA_DIRECTION_LEFT, 0.3f * 320 - 1, true},
        {"leap left just inside", false, NINJA_DIRECTION_LEFT, 0.3f * 320 + 1, false},
        {"leap right off the screen", false, NINJA_DIRECTION_RIGHT, 0.7f * 320 + 1, true},
        {"drop left off the screen", true, NINJA_DIRECTION_LEFT, 0.4f * 320 - 1, true},
        {"drop right off the screen", true, NINJA_DIRECTION_RIGHT, 0.6f * 320 + 1, true},
        {"drop right just inside", true, NINJA_DIRECTION_RIGHT, 0.6f * 320 - 1, false},
    };
    // The table is written for a width of 320, so another width stops the test here.
    ASSERT_EQ(W(), 320);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Floor 1 has a floor above it for the leaps and one below it for the drops.
        NinjaSprite* ninja = place(c.x, c.dir, 1);
        const float w = ninja->getContentSize().width;
        if (c.drop)
            ninja->spining();
        ninja->jumpingTo(line(c.drop ? 0 : 2));
        ASSERT_NE(land(ninja), -1);
        const float reach = (c.drop ? 0.4f : 0.3f) * W() * (c.dir == NINJA_DIRECTION_RIGHT ? 1 : -1);
        const float edge = c.dir == NINJA_DIRECTION_RIGHT ? W() - w / 2 : w / 2;
        // The landing point is held against the edge of the screen, not against half a fighter
        // inside it. A leap left from 97 comes to 97 - 96 = 1 and stays there; from 95 it would
        // come to -1, so it lands at w / 2.
        EXPECT_FLOAT_EQ(ninja->getPositionX(), c.clamped ? edge : c.x + reach);
        ninja->removeFromParent();
    }
}

TEST_F(NinjaSpriteTest, LandingRunsOnUnlessItCameDownNearTheWallBehind)
{
    // The margins are multiples of the fighter's width, so one is made just to be measured.
    NinjaSprite* probe = place(0, NINJA_DIRECTION_LEFT);
    const float w = probe->getContentSize().width;
    probe->removeFromParent();
    const float span = W() - w;
    // A fighter that lands within 1.2 widths of the wall behind it runs back to that wall. The
    // margin itself belongs to different sides: with w = 20, heading left from 296 runs on and 297
    // turns back, while heading right from 24 turns back and 25 runs on.
    const struct {
        const char* name;
        NINJA_DIRECTION dir;
        float x;
        float endX;
        float distance;
    } cases[] = {
        {"left, near the right wall", NINJA_DIRECTION_LEFT, W() - 1.2f * w + 1, W() - w / 2,
         trunc(span - (W() - 1.2f * w + 1) + w)},
        {"left, exactly at the margin", NINJA_DIRECTION_LEFT, W() - 1.2f * w, w / 2, trunc(W() - 1.2f * w - w / 2)},
        {"left, mid-floor", NINJA_DIRECTION_LEFT, 160, w / 2, trunc(160 - w / 2)},
        {"right, near the left wall", NINJA_DIRECTION_RIGHT, 1.2f * w, w / 2, trunc(1.2f * w + w / 2)},
        {"right, just past the margin", NINJA_DIRECTION_RIGHT, 1.2f * w + 1, W() - w / 2, trunc(span - 1.2f * w - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NinjaSprite* ninja = place(c.x, c.dir);
        // Puts the fighter in the state of one still turning in the air, so readyRefresh() can be
        // tried without a jump.
        ninja->setCanJumping(false);
        ninja->setRotation(90);
        ninja->readyRefresh();
        EXPECT_TRUE(ninja->getCanJumping());
        EXPECT_FLOAT_EQ(ninja->getRotation(), 0);
        expectLeg(ninja, c.endX, 1.5f * c.distance / span);
        ninja->removeFromParent();
    }
}

// The landing is called from the jump it has to stop, so it must end that jump without also ending
// the leg it starts.
TEST_F(NinjaSpriteTest, LandingStopsTheJumpThatCalledItAndItsOwnLegStillRunsToTheEnd)
{
    NinjaSprite* ninja = place(200, NINJA_DIRECTION_LEFT);
    ninja->jumpingTo(line(1));
    ASSERT_NE(land(ninja), -1);
    // Only the landing's leg and the run animation are left: the jump and its animation are gone.
    EXPECT_EQ(ninja->getNumberOfRunningActions(), 2u);
    const float landedX = ninja->getPositionX();
    stepFrames(1);
    EXPECT_LT(ninja->getPositionX(), landedX);
    EXPECT_NE(stepUntil([ninja] { return ninja->getisNinjaUpdate(); }), -1);
    EXPECT_NEAR(ninja->getPositionX(), ninja->getContentSize().width / 2, 1e-3);
    // A backward search from position 0 can match only at the start, so 0 means the name begins
    // with the prefix, whichever run picture is showing.
    EXPECT_EQ(ninja->getSpriteFrameName().rfind("main_player_run_", 0), 0u);
}

// The score of a real run: the landing compares the floor with the scoring height.
class NinjaScoreTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        startRun();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use
        // player() without checking it.
        ASSERT_NE(player(), nullptr);
    }

    LineSprite* floor(int n) const { return gameLayer()->getLineWithData(n); }

    void jumpTo(int n)
    {
        player()->jumpingTo(floor(n));
        // A leap lasts about 27 frames; the limit of 60 ends the loop if the fighter does not
        // land.
        for (int i = 0; i < 60 && !player()->getCanJumping(); ++i)
            stepFrames(1);
        // A fatal check in a helper leaves just the helper, so the calling test still goes on to
        // its next line.
        ASSERT_TRUE(player()->getCanJumping());
    }
};

TEST_F(NinjaScoreTest, EachLandingHigherThanTheScoringHeightScoresOne)
{
    EXPECT_EQ(scene()->getScore(), 0);
    jumpTo(1);
    EXPECT_EQ(scene()->getScore(), 1);
    // Scoring raises the height to the floor just reached, so landing there again would not score.
    EXPECT_FLOAT_EQ(player()->getValueMustBeHigherToIncreaseScore(), floor(1)->getPositionY());
}

TEST_F(NinjaScoreTest, LandingAtExactlyTheScoringHeightDoesNotScore)
{
    // With the scoring height on floor 1 itself, the landing is equal to it, and a point needs
    // strictly more.
    player()->setValueMustBeHigherToIncreaseScore(floor(1)->getPositionY());
    jumpTo(1);
    EXPECT_EQ(scene()->getScore(), 0);
}

TEST_F(NinjaScoreTest, DroppingAndClimbingBackScoresNothing)
{
    jumpTo(1);
    player()->spining();
    // As the playfield does before every drop: the floor hung under becomes the scoring height.
    player()->setValueMustBeHigherToIncreaseScore(floor(1)->getPositionY());
    jumpTo(0);
    EXPECT_EQ(scene()->getScore(), 1);
    // The drop must leave the scoring height at floor 1. Had it sunk to floor 0, climbing back
    // would score again.
    jumpTo(1);
    EXPECT_EQ(scene()->getScore(), 1);
}

} // namespace
