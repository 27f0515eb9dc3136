/*
 * Turns a floor, a position or a roll into the difficulty, speeds, legs, landing spots and turns
 * of a run. The functions are pure and keep no state between calls. An enemy's leg length carries
 * its speed: legSeconds makes it, and speedOfLeg reads the speed back for enemyKind and
 * secondsBetweenHops.
 */
#include "Classes/Game/PlayfieldRules.h"

#include <cmath>

namespace PlayfieldRules {

namespace {

// The last row of a table whose floor is at or below this one; the first row below them all.
template <typename Row, size_t N>
const Row& rowFor(const Row (&table)[N], int floor)
{
    // Rows must rise by fromFloor, as the last match wins: in kEnemyChance floor 25 passes 0 and
    // 21 and gives 75.
    const Row* row = &table[0];
    for (const Row& step : table)
        if (step.fromFloor <= floor)
            row = &step;
    return *row;
}

size_t index(Speed speed)
{
    return size_t(speed);
}

// An enemy within `zone` of its widths from a wall, edge included, turns away from it (true: to the right).
std::optional<bool> turnWithin(float x, float w, float W, float zone)
{
    // The right wall is tested first, so it wins where the two zones overlap.
    if (x >= W - zone * w)
        return false;
    if (x <= zone * w)
        return true;
    return std::nullopt;
}

// A leg's distance term: whole points, never negative.
float wholePoints(float v)
{
    return std::fabs(std::trunc(v));
}

Leg fighterLeg(float endX, float distance, float span)
{
    return {endX, kPatrolSeconds * distance / span};
}

} // namespace

int enemyChance(int floor)
{
    return rowFor(kEnemyChance, floor).percent;
}

std::optional<int> hopChance(int floor)
{
    // Without this check rowFor would hand floors 0 to 5 the first row's 40.
    if (floor < kHopChance[0].fromFloor)
        return std::nullopt;
    return rowFor(kHopChance, floor).percent;
}

Speed enemySpeed(int floor, long roll)
{
    size_t band = 0;
    // Counts the band tops below the roll: 50 gives column 0, 51 gives 1 and 81 gives 2.
    for (const int top : kSpeedRollBands)
        band += roll > top ? 1 : 0;
    return rowFor(kEnemySpeed, floor).byRoll[band];
}

float legSeconds(Speed speed, long roll)
{
    // A medium leg with the top roll of 49 lasts 2.74 s, just under kMediumLegBelow, so speedOfLeg
    // still finds it medium.
    return float(kLegHundredths[index(speed)] + roll) * 0.01f;
}

Speed speedOfLeg(float seconds)
{
    if (seconds < kFastLegBelow)
        return Speed::Fast;
    if (seconds < kMediumLegBelow)
        return Speed::Medium;
    return Speed::Slow;
}

int enemyKind(float seconds, long roll)
{
    return kFirstKind[index(speedOfLeg(seconds))] + int(roll);
}

float secondsBetweenHops(float seconds, long roll)
{
    return seconds * float(kLegsBetweenHops[index(speedOfLeg(seconds))] + roll) * 0.1f;
}

Leg spinLeg(float x, float w, float W, bool headingRight)
{
    // With W 320, w 40 and x 100 this leg ends at 300 and lasts 1.5 * 200 / 320, about 0.94 s.
    if (headingRight)
        return fighterLeg(W - w / 2, wholePoints(W - x - w / 2), W);
    return fighterLeg(w / 2, wholePoints(x) + w / 2, W);
}

Leg landingLeg(float x, float w, float W, bool headingRight)
{
    const float span = W - w;
    if (!headingRight) {
        // With W 320 and w 40 the limit is 272: landing at 290 heading left, the fighter runs back
        // to 300.
        if (x > W - kWallMargin * w)
            return fighterLeg(W - w / 2, wholePoints(span - x + w), span);
        return fighterLeg(w / 2, wholePoints(x - w / 2), span);
    }
    if (x > kWallMargin * w)
        return fighterLeg(W - w / 2, wholePoints(span - x), span);
    return fighterLeg(w / 2, wholePoints(x + w / 2), span);
}

float landingX(float x, float w, float W, bool headingRight, bool fromTop)
{
    const float reach = (fromTop ? kJumpReach : kDropReach) * W;
    float landing = headingRight ? x + reach : x - reach;
    // A landing off the screen moves to half a width inside: with W 320 and w 40, 396 becomes 300.
    if (landing < 0)
        landing = w / 2;
    if (landing > W)
        landing = W - w / 2;
    return landing;
}

Leg enemyHopLeg(float x, float w, float W, bool headingRight, float seconds)
{
    const float span = W - w;
    const float endX = headingRight ? W - w / 2 : w / 2;
    const float distance = headingRight ? wholePoints(W - w - x + w / 2) : wholePoints(x) + w / 2;
    return {endX, seconds * distance / span};
}

Leg enemyFirstLeg(float x, float w, float W, bool headingRight)
{
    if (headingRight)
        return {W - kEnemyPatrolEnd * w, (W - x) / (W - w)};
    return {kEnemyPatrolEnd * w, x / (W - w)};
}

std::optional<bool> fighterTurn(float x, float w, float W)
{
    const float margin = kWallMargin * w;
    if (x > W - margin)
        return false;
    if (x < margin)
        return true;
    return std::nullopt;
}

std::optional<bool> enemyTurn(float x, float w, float W)
{
    return turnWithin(x, w, W, kEnemyEdge);
}

std::optional<bool> enemyPatrolTurn(float x, float w, float W)
{
    return turnWithin(x, w, W, kEnemyTurnZone);
}

} // namespace PlayfieldRules
