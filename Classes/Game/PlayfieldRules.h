#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <optional>

// The rules of a run, in one place: the numbers the playfield, the fighter and the enemies move by,
// the difficulty steps up the tower and the catching rectangles. The built-in player's model forecasts
// with the same functions, so a rule changed here changes the game and its forecast alike.
// Nothing here draws a random number: each step takes the roll its caller drew, so the draws stay in
// the playfield's order. Widths are the visible width W and a figure's width w, in points.
namespace PlayfieldRules {

// Floors --------------------------------------------------------------------------------------------

// The floors stand this far apart, in screen heights; the bottom one at kFirstFloor.
constexpr float kFloorSpacing = 0.25f;
constexpr float kFirstFloor = 0.3f;
// A jump to a new highest floor scrolls the playfield down one floor over this long, and the lowest
// floor moves to the top after kRecycleDelay.
constexpr float kScrollSeconds = 0.4f;
constexpr float kRecycleDelay = 0.2f;

// The fighter --------------------------------------------------------------------------------------

// A patrol leg runs wall to wall in this long; shorter legs take their share of it.
constexpr float kPatrolSeconds = 1.5f;
constexpr float kJumpSeconds = 0.45f;
// The leap's arc rises this much less than the height it climbs.
constexpr float kJumpHopShortfall = 45;
// How far across the screen (in W) a leap from the top and a drop from beneath carry the fighter.
constexpr float kJumpReach = 0.3f;
constexpr float kDropReach = 0.4f;
constexpr float kDropSpinSeconds = 0.5f;
constexpr float kDropSpinDegrees = 720;
// Within this many widths of a wall the fighter turns to face away from it; landing this close to the
// wall behind sends it back to that wall.
constexpr float kWallMargin = 1.2f;

// Enemies ------------------------------------------------------------------------------------------

// A hop to the other face of a floor lasts this long and rises this many enemy heights.
constexpr float kEnemyHopSeconds = 0.45f;
constexpr float kEnemyHopHeight = 1.4f;
// The patrol turns this far (in enemy widths) short of each wall.
constexpr float kEnemyPatrolEnd = 0.3f;
// Within this many widths of a wall a patrol restarts heading away from it.
constexpr float kEnemyTurnZone = 2.0f;
// At this many widths from a wall an enemy faces away from it.
constexpr float kEnemyEdge = 0.5f;
// Enemies higher than this (in screen heights) above the fighter hold their hops.
constexpr float kEnemyWakeHeight = 0.8f;

// Difficulty up the tower ----------------------------------------------------------------------------

// One row of a difficulty table: from this floor up, until the next row.
struct FloorStep {
    int fromFloor;
    int percent;
};
// The chance (percent) that a new floor gets an enemy. A floor after an empty one always gets one.
constexpr FloorStep kEnemyChance[] = {{0, 50}, {21, 75}, {30, 100}};
// The chance (percent, a roll of 0..99 at most this) that an enemy hops between the faces of its
// floor. Below the first row enemies never hop and no roll is drawn.
constexpr FloorStep kHopChance[] = {{6, 40}, {21, 60}, {40, 80}};

enum class Speed { Fast, Medium, Slow };
// An enemy's speed by floor and roll (0..99): rolls up to 50, 51 to 80 and 81 up read their column.
struct SpeedStep {
    int fromFloor;
    Speed byRoll[3];
};
constexpr int kSpeedRollBands[] = {50, 80};
constexpr SpeedStep kEnemySpeed[] = {
    {0, {Speed::Medium, Speed::Slow, Speed::Slow}},
    {11, {Speed::Medium, Speed::Slow, Speed::Fast}},
    {31, {Speed::Medium, Speed::Fast, Speed::Fast}},
};
// A patrol leg's shortest seconds, in hundredths, by speed (fast, medium, slow); a roll adds up to 49.
constexpr long kLegHundredths[] = {125, 225, 325};
// Legs shorter than these belong to the fast and the medium enemies; the rest are slow.
constexpr float kFastLegBelow = 1.75f;
constexpr float kMediumLegBelow = 2.75f;
// An enemy's two pictures by speed (fast, medium, slow): the first of the two.
constexpr int kFirstKind[] = {5, 3, 1};
// How many of its legs an enemy patrols between hops, by speed (fast, medium, slow); a roll adds 0..9.
// (In tenths: 30 is three legs.)
constexpr long kLegsBetweenHops[] = {30, 20, 10};

int enemyChance(int floor);
// Empty below the first row of kHopChance: no roll is drawn there.
std::optional<int> hopChance(int floor);
Speed enemySpeed(int floor, long roll);
// A patrol leg's seconds for a speed, with a roll of 0..49 hundredths added.
float legSeconds(Speed speed, long roll);
// The speed a leg's length belongs to.
Speed speedOfLeg(float legSeconds);
// An enemy's kind (picture) for its leg: a roll of 0 or 1 picks between the two of its speed.
int enemyKind(float legSeconds, long roll);
// Seconds before an enemy hops again, with a roll of 0..9.
float secondsBetweenHops(float legSeconds, long roll);

// Catching ----------------------------------------------------------------------------------------

// The part of the fighter an enemy catches: the middle four fifths of it. (Inline: the built-in player
// tries these tens of thousands of times a second.)
inline engine::Rect fighterCatchBox(engine::Vec2 centre, engine::Size size)
{
    const float a = 0.8f * size.width;
    const float b = 0.8f * size.height;
    return engine::Rect(centre.x - a / 2, centre.y - b / 2, a, b);
}
// The part of an enemy that catches: seven tenths of its width, set toward its back, four fifths of its height.
inline engine::Rect enemyCatchBox(engine::Vec2 centre, engine::Size size)
{
    const float a = 0.7f * size.width;
    const float b = 0.8f * size.height;
    return engine::Rect(centre.x - 0.3f * a, centre.y - b / 2, 0.7f * a, b);
}

// Legs ---------------------------------------------------------------------------------------------

// A leg along a face of a floor: where it ends and how long it takes.
struct Leg {
    float endX;
    float seconds;
};
// After a spin the fighter runs on to the wall it faces, eased in and out.
Leg spinLeg(float x, float w, float W, bool headingRight);
// After a landing it runs on, easing out, to the wall it faces, or back to the one behind when it
// landed within kWallMargin of it.
Leg landingLeg(float x, float w, float W, bool headingRight);
// Where a jump (fromTop) or a drop lands across the screen.
float landingX(float x, float w, float W, bool headingRight, bool fromTop);
// After its hop an enemy runs on to the wall it faces, then patrols.
Leg enemyHopLeg(float x, float w, float W, bool headingRight, float legSeconds);
// A new enemy's first leg, from where it was placed to the patrol's end it faces.
Leg enemyFirstLeg(float x, float w, float W, bool headingRight);

// Turning ------------------------------------------------------------------------------------------

// The heading (true: right) the walls give a figure at x, each frame, or none away from them.
std::optional<bool> fighterTurn(float x, float w, float W);
std::optional<bool> enemyTurn(float x, float w, float W);
// The heading an enemy's patrol restarts with near a wall, or none away from them.
std::optional<bool> enemyPatrolTurn(float x, float w, float W);

} // namespace PlayfieldRules
