/*
 * Checks the rules of the playfield as plain calculations, without a scene or a director. Floor
 * numbers and dice rolls go in as arguments, so each result is fixed and can be compared with a
 * table. One part covers how often enemies come, how fast they are and when they hop; the other
 * covers catching, run legs, landings and turning at the walls. The speed of an enemy is read back
 * from the length of its leg, so the bands of seconds must stay apart.
 */
#include "Classes/Game/PlayfieldRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace Rules = PlayfieldRules;
using Rules::Speed;

// Each table at the floors where it steps, and just below them.
TEST(PlayfieldRulesTest, EnemyAndHopChancesStepUpTheTower)
{
    // The enemy chance rises at floors 21 and 30, the hop chance at 6, 21 and 40. Up to floor 5
    // there is no hop chance at all, which nullopt keeps apart from a chance of 0.
    const struct {
        int floor;
        int enemy;
        std::optional<int> hop;
    } cases[] = {
        {0, 50, std::nullopt},  {5, 50, std::nullopt}, {6, 50, 40},  {20, 50, 40}, {21, 75, 60},
        {29, 75, 60},           {30, 100, 60},         {39, 100, 60}, {40, 100, 80}, {1000, 100, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor);
        EXPECT_EQ(Rules::enemyChance(c.floor), c.enemy);
        EXPECT_EQ(Rules::hopChance(c.floor), c.hop);
    }
}

TEST(PlayfieldRulesTest, EnemySpeedByFloorAndRoll)
{
    // Rolls up to 50 give Medium on the floors tried. Above that, floor 10 gives Slow, floors 11
    // to 30 give Slow up to 80 and Fast from 81, and floor 31 gives Fast.
    const struct {
        int floor;
        long roll;
        Speed speed;
    } cases[] = {
        {0, 0, Speed::Medium},   {10, 50, Speed::Medium}, {10, 51, Speed::Slow},  {10, 81, Speed::Slow},
        {10, 99, Speed::Slow},   {11, 50, Speed::Medium}, {11, 80, Speed::Slow},  {11, 81, Speed::Fast},
        {30, 51, Speed::Slow},   {30, 99, Speed::Fast},   {31, 50, Speed::Medium}, {31, 51, Speed::Fast},
        {500, 81, Speed::Fast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floor << " roll " << c.roll);
        EXPECT_EQ(Rules::enemySpeed(c.floor, c.roll), c.speed);
    }
}

// A leg's seconds, and what its length says of the enemy: its pictures and how long it patrols between hops.
TEST(PlayfieldRulesTest, ALegsLengthGivesItsKindAndHopTimer)
{
    const struct {
        Speed speed;
        long roll;
        float seconds;
        int kind; // with a roll of 0
        float legsBetweenHops; // with a roll of 0
    } cases[] = {
        {Speed::Fast, 0, 1.25f, 5, 3}, {Speed::Fast, 49, 1.74f, 5, 3},   {Speed::Medium, 0, 2.25f, 3, 2},
        {Speed::Medium, 49, 2.74f, 3, 2}, {Speed::Slow, 0, 3.25f, 1, 1}, {Speed::Slow, 49, 3.74f, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The roll adds hundredths of a second to the base of the speed: Fast with 49 is 1.25 +
        // 0.49 = 1.74.
        const float seconds = Rules::legSeconds(c.speed, c.roll);
        EXPECT_FLOAT_EQ(seconds, c.seconds);
        EXPECT_EQ(Rules::speedOfLeg(seconds), c.speed);
        EXPECT_EQ(Rules::enemyKind(seconds, 0), c.kind);
        EXPECT_EQ(Rules::enemyKind(seconds, 1), c.kind + 1);
        EXPECT_FLOAT_EQ(Rules::secondsBetweenHops(seconds, 0), seconds * c.legsBetweenHops);
        // The roll adds tenths of a leg: 1.25 s with a roll of 9 gives 1.25 * 3.9 = 4.875 s.
        EXPECT_FLOAT_EQ(Rules::secondsBetweenHops(seconds, 9), seconds * (c.legsBetweenHops + 0.9f));
    }
    // A limit belongs to the slower speed. The longest Fast leg tried, 1.74, stays just below it.
    EXPECT_EQ(Rules::speedOfLeg(1.75f), Speed::Medium);
    EXPECT_EQ(Rules::speedOfLeg(2.75f), Speed::Slow);
}

TEST(PlayfieldRulesTest, CatchingRectangles)
{
    // Four fifths of the size about the centre: 16 by 32, so 8 to each side and 16 up and down.
    const engine::Rect fighter = Rules::fighterCatchBox({100, 200}, {20, 40});
    EXPECT_FLOAT_EQ(fighter.getMinX(), 92);
    EXPECT_FLOAT_EQ(fighter.getMaxX(), 108);
    EXPECT_FLOAT_EQ(fighter.getMinY(), 184);
    EXPECT_FLOAT_EQ(fighter.getMaxY(), 216);
    // Seven tenths of seven tenths of the width, three tenths of it behind the centre.
    const engine::Rect enemy = Rules::enemyCatchBox({100, 200}, {20, 40});
    // From 95.8 to 105.6: 4.2 on one side of the centre and 5.6 on the other.
    EXPECT_FLOAT_EQ(enemy.getMinX(), 100 - 0.3f * 14);
    EXPECT_FLOAT_EQ(enemy.size.width, 0.7f * 14);
    EXPECT_FLOAT_EQ(enemy.getMinY(), 184);
    EXPECT_FLOAT_EQ(enemy.getMaxY(), 216);
}

// On a 320-point screen, figures 20 points wide.
TEST(PlayfieldRulesTest, LegsEndAtTheWallsAndTakeTheirShareOfAPatrol)
{
    // Distances count whole points for a spin: 100.6 heading left gives 100 + 10 = 110, heading
    // right 209.4 gives 209. A spin is divided by W, the other legs by span. A new enemy's leg
    // ends 0.3 of its width from the wall, at 6 or 314.
    constexpr float W = 320, w = 20, span = W - w;
    const struct {
        const char* what;
        Rules::Leg leg;
        float endX;
        float seconds;
    } cases[] = {
        {"spin heading left", Rules::spinLeg(100.6f, w, W, false), 10, 1.5f * 110 / W},
        {"spin heading right", Rules::spinLeg(100.6f, w, W, true), 310, 1.5f * 209 / W},
        {"landing heading left", Rules::landingLeg(100, w, W, false), 10, 1.5f * 90 / span},
        {"landing left, near the wall behind", Rules::landingLeg(300, w, W, false), 310, 1.5f * 20 / span},
        {"landing heading right", Rules::landingLeg(100, w, W, true), 310, 1.5f * 200 / span},
        {"landing right, near the wall behind", Rules::landingLeg(20, w, W, true), 10, 1.5f * 30 / span},
        {"enemy hop heading left", Rules::enemyHopLeg(100, w, W, false, 2), 10, 2 * 110 / span},
        {"enemy hop heading right", Rules::enemyHopLeg(100, w, W, true, 2), 310, 2 * 210 / span},
        {"new enemy heading left", Rules::enemyFirstLeg(150, w, W, false), 6, 150 / span},
        {"new enemy heading right", Rules::enemyFirstLeg(150, w, W, true), 314, 170 / span},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.leg.endX, c.endX);
        EXPECT_FLOAT_EQ(c.leg.seconds, c.seconds);
    }
    EXPECT_FLOAT_EQ(Rules::landingX(100, w, W, true, true), 196);  // a leap: 0.3 W on
    EXPECT_FLOAT_EQ(Rules::landingX(200, w, W, false, false), 72); // a drop: 0.4 W on
    // The last two flags are heading right and leaping. Here 200 - 128 = 72; below, 50 - 96 = -46
    // is pulled back to w / 2 = 10.
    EXPECT_FLOAT_EQ(Rules::landingX(50, w, W, false, true), 10);   // not past the wall
    EXPECT_FLOAT_EQ(Rules::landingX(300, w, W, true, false), 310);
}

TEST(PlayfieldRulesTest, FiguresTurnNearTheWallsOnly)
{
    constexpr float W = 320, w = 20;
    // True means turn to the right, false to the left, and nullopt means keep going, so false must
    // not be read as no turn. The fighter's margin is 1.2 * 20 = 24.
    EXPECT_EQ(Rules::fighterTurn(23.9f, w, W), true);
    EXPECT_EQ(Rules::fighterTurn(24.1f, w, W), std::nullopt);
    EXPECT_EQ(Rules::fighterTurn(296.1f, w, W), false);
    // An enemy turns once its centre is half a width from the wall, that distance included; on
    // patrol it already turns at 40 and 280.
    EXPECT_EQ(Rules::enemyTurn(10, w, W), true);
    EXPECT_EQ(Rules::enemyTurn(10.1f, w, W), std::nullopt);
    EXPECT_EQ(Rules::enemyTurn(310, w, W), false);
    EXPECT_EQ(Rules::enemyPatrolTurn(40, w, W), true);
    EXPECT_EQ(Rules::enemyPatrolTurn(160, w, W), std::nullopt);
    EXPECT_EQ(Rules::enemyPatrolTurn(280, w, W), false);
}
