/*
 * Forecasts a run on a small copy of the playfield: observe() reads the fighter, enemies and
 * floors, and step() plays one frame of a sixtieth of a second on that copy. A reading that agrees
 * with the forecast leaves the motions running; one that does not makes observe() work them out
 * anew from the place seen, or mark the figure unknown. An enemy on patrol is not moved by step():
 * its own clock falls behind m_frame, and code that needs its place catches it up first. Once a
 * death is set, step() and the presses do nothing.
 */
#include "host/PlayfieldModel.h"

#include "Classes/Game/EnemySprite.h"
#include "Classes/Game/GameLayer.h"
#include "Classes/Game/LineSprite.h"
#include "Classes/Game/NinjaSprite.h"
#include "Classes/Game/PlayfieldRules.h"
#include "engine/base/Timing.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

using engine::Vec2;
using namespace PlayfieldRules;

namespace {

// The playfield steps at the headless rate.
constexpr float kStep = 1.0f / 60;

// Close enough to be the same place: the forecast runs the game's own arithmetic.
constexpr float kSamePlace = 0.05f;
// How closely a fitted patrol must give the place seen a frame before.
constexpr float kFitSlack = 0.02f;
// Standing exactly at the end of a leg, where a patrol (re)starts.
constexpr float kAtEnd = 0.001f;

bool near(Vec2 a, Vec2 b)
{
    return std::fabs(a.x - b.x) <= kSamePlace && std::fabs(a.y - b.y) <= kSamePlace;
}

bool near(float a, float b, float tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

// Bit for bit: a forecast that starts from the same bits runs the same arithmetic.
template <typename Number> bool identical(Number a, Number b)
{
    // Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to itself when the bits agree.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool identical(Vec2 a, Vec2 b)
{
    return identical(a.x, b.x) && identical(a.y, b.y);
}

bool identical(engine::Size a, engine::Size b)
{
    return identical(a.width, b.width) && identical(a.height, b.height);
}

bool identical(const engine::Rect& a, const engine::Rect& b)
{
    return identical(a.origin, b.origin) && identical(a.size, b.size);
}

} // namespace

// Reading the playfield ------------------------------------------------------------------------------

int PlayfieldModel::observe(const GameLayer& field, bool runStarted)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_W = visible.width;
    m_H = visible.height;
    // The floors and the line height are read first: the standing and hanging heights of the
    // figures are worked out from them.
    m_floors.clear();
    for (const auto& line : field.getLines()) {
        m_floors.emplace_back(line->getData(), line->getPositionY());
        m_lineHeight = line->getContentSize().height;
    }
    // With a screen height of 480, a quarter of it between floors and highest floor 5, the layer
    // comes to rest at -480. A reading of -400 in mid-scroll therefore still gives -480.
    m_highest = field.getHighestLineData();
    // The scroll of a jump runs on for a moment: the spikes are taken where it will leave them.
    m_layerRestY = std::min(field.getPositionY(), -float(m_highest - 1) * m_H * kFloorSpacing);
    if (const engine::Sprite* spikes = field.getTogeWall())
        m_spikes = spikes->getBoundingBox();
    // Set before the fighter is read, since observeFighter() gives a dead one no motion.
    switch (field.getDeath()) {
    case GameLayer::Death::None:
        m_death = Death::None;
        break;
    case GameLayer::Death::Spikes:
        m_death = Death::Spikes;
        break;
    case GameLayer::Death::Enemy:
        m_death = Death::Enemy;
        break;
    }
    // The two calls may run in either order: each changes its own figures and shares with the
    // other only what was read above.
    return observeFighter(field, runStarted) + observeEnemies(field);
}

// Returns 1 when a known forecast turned out wrong, else 0. A fighter already lost is not counted
// again.
int PlayfieldModel::observeFighter(const GameLayer& field, bool runStarted)
{
    const NinjaSprite* ninja = field.getPlayer();
    Fighter& f = m_fighter;
    const Vec2 pos = ninja->getPosition();
    const int floor = ninja->getCurrentLineIn() ? ninja->getCurrentLineIn()->getData() : f.floor;
    const bool onTop = ninja->getPosInLine() == NINJA_POSITION_TOP;
    const bool canJump = ninja->getCanJumping();
    // This and the previous x are taken before the fields are overwritten: a landing shows only as
    // canJump going from false to true, and fitPatrol() needs the older place to check the speed.
    const bool landed = !f.canJump && canJump;
    const float previousX = f.pos.x;
    const bool matches = f.known && near(f.pos, pos) && f.floor == floor && f.onTop == onTop && f.canJump == canJump;

    f.pos = pos;
    f.size = ninja->getContentSize();
    f.rotation = ninja->getRotation();
    f.floor = floor;
    f.onTop = onTop;
    f.headingRight = ninja->getNinjaDirection() == NINJA_DIRECTION_RIGHT;
    f.canJump = canJump;
    f.patrolDue = ninja->getisNinjaUpdate();
    if (!runStarted || m_death != Death::None) {
        // Standing at the start, or dead: nothing to forecast but where it is.
        f.known = true;
        f.motion = Motion();
        f.rotating = false;
        return 0;
    }
    // The motion runs on from its own legs and time, so the small difference allowed in the place
    // does not build up from reading to reading.
    if (matches)
        return 0;
    const int missed = f.known ? 1 : 0;

    // Unknown until a branch below finds a motion. While it is unknown, step() tests the fighter
    // for no catches.
    f.known = false;
    f.motion = Motion();
    f.rotating = false;
    if (!canJump)
        return missed; // in the air: it shows its leg again when it lands
    const float w = f.size.width;
    const float faceY = onTop ? standingY(floor, f.size.height) : hangingY(floor, f.size.height);
    if (!near(pos.y, faceY, kSamePlace))
        return missed;
    // The centre stops half a width from each wall: 20 and 300 for a width of 40 on a field of
    // 320.
    if (near(pos.x, w / 2, kAtEnd) || near(pos.x, m_W - w / 2, kAtEnd)) {
        startPatrol(); // a leg has just ended at the wall, or a patrol turns there
        f.known = true;
    } else if (landed) {
        land();
        f.known = true;
    } else {
        // Somewhere along a leg: the time since the patrol set off has to be worked out from two
        // places.
        f.known = fitPatrol(w / 2, m_W - w / 2, kPatrolSeconds, previousX, pos, f.motion);
        f.landsAtEnd = false;
    }
    return missed;
}

int PlayfieldModel::observeEnemies(const GameLayer& field)
{
    // Patrols are brought up to this frame first, so that the places compared below are the
    // forecast for the same frame as the reading.
    for (Enemy& e : m_enemies)
        if (e.motion.repeats)
            e.pos = patrolPlace(e);
    int missed = 0;
    std::vector<Enemy>& seen = m_seen;
    seen.clear();
    for (const auto& sprite : field.getEnemies()) {
        const LineSprite* line = sprite->getCurrentLineIn();
        const int floor = line ? line->getData() : 0;
        // A recycled floor's new enemy may take the place in memory of the one it replaces. Mostly each
        // stands where it stood in the last reading.
        const auto isIt = [&](const Enemy& e) { return e.id == sprite.get() && e.floor == floor; };
        const size_t index = seen.size();
        const auto before = index < m_enemies.size() && isIt(m_enemies[index])
                                ? m_enemies.begin() + std::ptrdiff_t(index)
                                : std::find_if(m_enemies.begin(), m_enemies.end(), isIt);
        const bool isNew = before == m_enemies.end();
        // The copy comes from m_enemies, not from seen, so growing seen leaves `before` valid for
        // the fit further down.
        Enemy& e = isNew ? seen.emplace_back() : seen.emplace_back(*before);
        const Vec2 pos = sprite->getPosition();
        const bool onTop = sprite->getPosInLine() == ENEMY_POSITION_TOP;
        const bool matches = !isNew && e.known && near(e.pos, pos) && e.onTop == onTop;
        const bool hopped = !isNew && e.onTop != onTop;
        e.id = sprite.get();
        e.floor = floor;
        e.size = sprite->getContentSize();
        e.pos = pos;
        e.onTop = onTop;
        e.headingRight = sprite->getDirection() == ENEMY_DIRECTION_RIGHT;
        e.durationMove = sprite->getDurationMove();
        if (!matches) {
            // A hop is news, not a miss: the figure stands where it was forecast and turns.
            missed += e.known && !isNew && !hopped ? 1 : 0;
            // An enemy that stays unknown is taken by caught() to be anywhere along its floor at
            // its height.
            e.known = false;
            e.motion = Motion();
            const float w = e.size.width;
            const float faceY = onTop ? standingY(floor, e.size.height) : hangingY(floor, e.size.height);
            const bool atFace = near(pos.y, faceY, kSamePlace);
            const bool atEnd = near(pos.x, kEnemyPatrolEnd * w, kAtEnd) ||
                               near(pos.x, m_W - kEnemyPatrolEnd * w, kAtEnd) || near(pos.x, w / 2, kAtEnd) ||
                               near(pos.x, m_W - w / 2, kAtEnd);
            if (hopped) {
                // It began its hop in this frame's update: the hop steps from the next.
                e.onTop = !onTop;
                // hop() flips the face itself and aims for the opposite one, which is why the old
                // face is put back first.
                hop(e);
                e.known = true;
            } else if (isNew && atFace && pos.x > kEnemyEdge * w) {
                // Just spawned: its first leg runs to the end it faces, slowing down. (At the very edge the
                // frame's turn has already hidden which way that is.)
                const PlayfieldRules::Leg leg = enemyFirstLeg(pos.x, w, m_W, e.headingRight);
                // A single leg that does not repeat: when it ends, step() calls startMoving() and
                // the patrol begins.
                e.motion.legs[0] = {pos, Vec2(leg.endX, pos.y), leg.seconds, Ease::Out, 0};
                e.motion.count = 1;
                e.known = true;
            } else if (!isNew && atFace && atEnd) {
                startMoving(e);
                e.known = true;
            } else if (!isNew && atFace) {
                // The older x comes from `before`, because e.pos already holds the place just
                // read.
                e.known = fitPatrol(kEnemyPatrolEnd * w, m_W - kEnemyPatrolEnd * w, e.durationMove, before->pos.x, pos,
                                    e.motion);
            }
        }
        // The motion stands at this frame, whether it was caught up at the top or begun just now.
        // An older clock would make patrolPlace() play the same frames twice.
        e.clock = m_frame;
        // A patrol's height is taken from its path, not from the place read, which may be off by
        // up to 0.05 and still match.
        setReach(e, e.motion.repeats ? e.motion.legs[0].from : e.pos);
    }
    // Enemies gone from the playfield drop out here, as nothing copied them into `seen`.
    m_enemies.swap(seen);
    seen.clear(); // kept for its room: the next reading allocates nothing
    return missed;
}

int PlayfieldModel::countUnknownEnemies() const
{
    return int(std::count_if(m_enemies.begin(), m_enemies.end(), [](const Enemy& e) { return !e.known; }));
}

// Comparing ----------------------------------------------------------------------------------------

bool PlayfieldModel::same(const Motion& a, const Motion& b)
{
    if (a.count != b.count || a.repeats != b.repeats || !identical(a.elapsed, b.elapsed))
        return false;
    // Legs beyond the count are not in use, so what they hold makes no difference.
    for (int i = 0; i < a.count; ++i) {
        const Leg& x = a.legs[size_t(i)];
        const Leg& y = b.legs[size_t(i)];
        if (!identical(x.from, y.from) || !identical(x.to, y.to) || !identical(x.seconds, y.seconds) ||
            x.ease != y.ease || !identical(x.hop, y.hop))
            return false;
    }
    return true;
}

bool PlayfieldModel::same(const Fighter& a, const Fighter& b)
{
    return identical(a.pos, b.pos) && identical(a.size, b.size) && identical(a.rotation, b.rotation) &&
           a.rotating == b.rotating && identical(a.rotationElapsed, b.rotationElapsed) && a.floor == b.floor &&
           a.onTop == b.onTop && a.headingRight == b.headingRight && a.canJump == b.canJump &&
           a.patrolDue == b.patrolDue && a.known == b.known && a.landsAtEnd == b.landsAtEnd && same(a.motion, b.motion);
}

// The two clocks may lag by different amounts. At frame 120, with clocks of 118 and 120, the first
// motion is run on twice and the second not at all before they are compared.
bool PlayfieldModel::same(const Enemy& a, const Enemy& b, unsigned frame)
{
    if (a.id != b.id || a.floor != b.floor || !identical(a.size, b.size) || a.onTop != b.onTop ||
        !identical(a.durationMove, b.durationMove) || a.known != b.known || a.motion.repeats != b.motion.repeats ||
        !identical(a.reachBottom, b.reachBottom) || !identical(a.reachTop, b.reachTop))
        return false;
    if (!a.motion.repeats)
        return identical(a.pos, b.pos) && a.headingRight == b.headingRight && same(a.motion, b.motion);
    // On patrol a step reads neither the place nor the heading kept, only the clock's motion.
    Motion x = a.motion, y = b.motion;
    // Copies are run on, so comparing leaves both models' clocks and motions as they were.
    for (unsigned clock = a.clock; clock < frame; ++clock)
        advanceRound(x);
    for (unsigned clock = b.clock; clock < frame; ++clock)
        advanceRound(y);
    return same(x, y);
}

// True when both models would step alike from here. MovePlanner relies on this to run a kept
// forecast on instead of making it again, so a new field that step() reads has to be compared here
// too.
bool PlayfieldModel::sameAs(const PlayfieldModel& o) const
{
    if (m_frame != o.m_frame || m_death != o.m_death || !identical(m_W, o.m_W) || !identical(m_H, o.m_H) ||
        !identical(m_lineHeight, o.m_lineHeight) || m_highest != o.m_highest ||
        !identical(m_layerRestY, o.m_layerRestY) || !identical(m_spikes, o.m_spikes) ||
        !identical(m_catchMargin, o.m_catchMargin) || m_floors.size() != o.m_floors.size() ||
        m_enemies.size() != o.m_enemies.size() || !same(m_fighter, o.m_fighter))
        return false;
    for (size_t i = 0; i < m_floors.size(); ++i)
        if (m_floors[i].first != o.m_floors[i].first || !identical(m_floors[i].second, o.m_floors[i].second))
            return false;
    // Compared by position in the list: the same enemies in another order count as different.
    for (size_t i = 0; i < m_enemies.size(); ++i)
        if (!same(m_enemies[i], o.m_enemies[i], m_frame))
            return false;
    return true;
}

// Floors -------------------------------------------------------------------------------------------

float PlayfieldModel::floorY(int floor) const
{
    for (const auto& [number, y] : m_floors)
        if (number == floor)
            return y;
    // Beyond the pool: the floors stand a quarter screen apart.
    if (m_floors.empty())
        return 0;
    // If the first floor in the pool is number 3 at 240 and the spacing is 120, floor 6 is put at
    // 240 + 3 * 120 = 600.
    return m_floors.front().second + float(floor - m_floors.front().first) * m_H * kFloorSpacing;
}

bool PlayfieldModel::hasFloor(int floor) const
{
    // Unlike floorY(), which also answers for floors outside the pool, this accepts only floors
    // that were read; pressJump() refuses the others.
    return std::any_of(m_floors.begin(), m_floors.end(), [floor](const auto& f) { return f.first == floor; });
}

float PlayfieldModel::standingY(int floor, float height) const
{
    // Half the line is added above but none taken below. For a figure 40 high and a line of 10,
    // the centre stands 25 above the floor's y and hangs 20 below it, so a spin moves it by 45.
    return floorY(floor) + height / 2 + m_lineHeight / 2;
}

float PlayfieldModel::hangingY(int floor, float height) const
{
    return floorY(floor) - height / 2;
}

// Motions ------------------------------------------------------------------------------------------

Vec2 PlayfieldModel::place(const Leg& leg, float t)
{
    const Vec2 delta = leg.to - leg.from;
    if (leg.ease == Ease::Linear) {
        // The hop is a parabola added to the straight path: nothing at either end, the full height
        // at t = 0.5 and three quarters of it at 0.25. The leg therefore still ends exactly at its
        // `to`.
        const float f = t - std::floor(t);
        return Vec2(leg.from.x + delta.x * t, leg.from.y + delta.y * t + leg.hop * 4 * f * (1 - f));
    }
    float e = t;
    // Halfway through its time a leg has covered about 0.29 of the way with In, 0.71 with Out and
    // 0.5 with InOut.
    switch (leg.ease) {
    case Ease::In:
        e = 1 - std::cos(t * float(M_PI) / 2);
        break;
    case Ease::Out:
        e = std::sin(t * float(M_PI) / 2);
        break;
    case Ease::InOut:
        e = -(std::cos(float(M_PI) * t) - 1) / 2;
        break;
    case Ease::Linear:
        break;
    }
    return leg.from + delta * e;
}

// Finds the leg the time falls in, then the share of it. With legs of 0.3 and 1 second, a time of
// 0.8 leaves 0.5 for the second leg, which is half its time. Both callers deal with a total of
// zero or less beforehand.
Vec2 PlayfieldModel::placeAlong(const Motion& motion, double time, float total)
{
    const float t = total > 0 ? std::min(1.0f, float(std::max(0.0, time) / total)) : 1;
    const double local = double(t) * total;
    const Leg& first = motion.legs[0];
    if (motion.count == 1 || !engine::hasReached(local, first.seconds))
        return place(first, first.seconds > 0 ? std::min(1.0f, float(std::max(0.0, local) / first.seconds)) : 1);
    const Leg& second = motion.legs[1];
    const double rest = local - first.seconds;
    if (engine::hasReached(rest, second.seconds))
        return place(second, 1);
    return place(second, second.seconds > 0 ? float(std::max(0.0, rest) / second.seconds) : 1);
}

float PlayfieldModel::totalSeconds(const Motion& motion)
{
    return motion.count == 2 ? motion.legs[0].seconds + motion.legs[1].seconds : motion.legs[0].seconds;
}

void PlayfieldModel::advanceRound(Motion& motion)
{
    motion.elapsed += kStep;
    const float total = totalSeconds(motion);
    if (total <= 0)
        return;
    // The time left over is carried into the next round, so a patrol does not lose a part of a
    // frame at each turn. One begun at 100 runs 100 to 300 to 20, and from then on 20 to 300 to
    // 20.
    while (engine::hasReached(motion.elapsed, total)) {
        motion.elapsed -= total;
        // The next round sets off from where this one ended.
        motion.legs[0].from = motion.legs[size_t(motion.count - 1)].to;
    }
}

Vec2 PlayfieldModel::placeNow(const Motion& motion)
{
    const float total = totalSeconds(motion);
    if (total <= 0)
        return motion.legs[size_t(motion.count - 1)].to;
    return placeAlong(motion, motion.elapsed, total);
}

// Returns true only in the frame a motion that does not repeat comes to its end; the caller then
// starts what follows. Without a motion the place stays untouched.
bool PlayfieldModel::advance(Motion& motion, Vec2& pos)
{
    if (motion.count == 0)
        return false;
    if (motion.repeats) {
        advanceRound(motion);
        pos = placeNow(motion);
        return false;
    }
    motion.elapsed += kStep;
    const float total = totalSeconds(motion);
    if (total <= 0 || engine::hasReached(motion.elapsed, total)) {
        // The end place is read before the motion is cleared, and set outright so that no rounding
        // is left in it.
        pos = motion.legs[size_t(motion.count - 1)].to;
        motion = Motion();
        return true;
    }
    pos = placeAlong(motion, motion.elapsed, total);
    return false;
}

// Finds how far into a patrol leg a figure is from its place now and a frame ago. On failure
// `patrol` is left as it was.
bool PlayfieldModel::fitPatrol(float a, float b, float seconds, float previous, Vec2 now, Motion& patrol)
{
    if (now.x == previous || seconds <= 0)
        return false;
    const bool right = now.x > previous;
    const float from = right ? std::min(a, b) : std::max(a, b);
    const float to = right ? std::max(a, b) : std::min(a, b);
    // If both ends coincide, this is infinite or not a number, and the test below refuses that as
    // well.
    const float u = (now.x - from) / (to - from);
    // Near the ends the place hardly moves with time: too little to tell the time by.
    if (!(u > 0.15f && u < 0.85f))
        return false;
    // The inverse of the InOut ease. From 20 to 300 in 2 seconds, an x of 160 gives u = 0.5 and t
    // = 0.5, so 1 second has passed. A frame earlier the place was about 156.34, and the previous
    // x must agree with that.
    const float t = std::acos(1 - 2 * u) / float(M_PI);
    const Leg there{Vec2(from, now.y), Vec2(to, now.y), seconds, Ease::InOut, 0};
    const float before = t - kStep / seconds;
    if (before < 0 || std::fabs(place(there, before).x - previous) > kFitSlack)
        return false;
    patrol = Motion();
    // The leg under way comes first whichever way it runs, so the elapsed time counts from its
    // start.
    patrol.legs[0] = there;
    patrol.legs[1] = {there.to, there.from, seconds, Ease::InOut, 0};
    patrol.count = 2;
    patrol.repeats = true;
    patrol.elapsed = double(t) * seconds;
    return true;
}

// The fighter --------------------------------------------------------------------------------------

void PlayfieldModel::startRun()
{
    // No motion is set here: patrolDue makes the next step() begin the patrol.
    m_fighter.canJump = true;
    m_fighter.patrolDue = true;
    m_fighter.known = true;
}

// Runs from the present place to the wall faced, then across to the other. The floor, face,
// heading and place must be up to date, as all of them are read here. The first leg takes the full
// patrol time however short it is.
void PlayfieldModel::startPatrol()
{
    Fighter& f = m_fighter;
    const float w = f.size.width;
    const float y = f.onTop ? standingY(f.floor, f.size.height) : hangingY(f.floor, f.size.height);
    const Vec2 left(w / 2, y), right(m_W - w / 2, y);
    const Vec2 first = f.headingRight ? right : left;
    const Vec2 second = f.headingRight ? left : right;
    f.motion = Motion();
    f.motion.legs[0] = {f.pos, first, kPatrolSeconds, Ease::InOut, 0};
    f.motion.legs[1] = {first, second, kPatrolSeconds, Ease::InOut, 0};
    f.motion.count = 2;
    f.motion.repeats = true;
    f.landsAtEnd = false;
}

void PlayfieldModel::runLeg(PlayfieldRules::Leg leg, Ease ease)
{
    Fighter& f = m_fighter;
    f.motion = Motion();
    f.motion.legs[0] = {f.pos, Vec2(leg.endX, f.pos.y), leg.seconds, ease, 0};
    f.motion.count = 1;
    // With this false, the end of the leg makes step() begin a patrol; a jump sets it to true to
    // land instead.
    f.landsAtEnd = false;
}

void PlayfieldModel::pressSpin()
{
    Fighter& f = m_fighter;
    if (!f.canJump || m_death != Death::None)
        return;
    f.onTop = !f.onTop;
    // The height is changed before runLeg(), which takes both ends of the leg from the fighter's
    // place.
    f.pos.y = f.onTop ? standingY(f.floor, f.size.height) : hangingY(f.floor, f.size.height);
    runLeg(spinLeg(f.pos.x, f.size.width, m_W, f.headingRight), Ease::InOut);
}

void PlayfieldModel::pressJump()
{
    Fighter& f = m_fighter;
    if (!f.canJump || m_death != Death::None)
        return;
    // Remembered because a drop sets onTop below, while the scroll further down still depends on
    // the face left.
    const bool fromTop = f.onTop;
    const int target = fromTop ? f.floor + 1 : f.floor - 1;
    if (!hasFloor(target))
        return; // nothing below the lowest floor: the button does nothing
    f.canJump = false;
    const Vec2 landing(landingX(f.pos.x, f.size.width, m_W, f.headingRight, fromTop), standingY(target, f.size.height));
    f.motion = Motion();
    if (fromTop) {
        // If the landing is 120 higher and the shortfall 20, the hop is 100. Halfway up, the
        // fighter is 60 + 100 = 160 above its start, 40 above the landing it then comes down on.
        f.motion.legs[0] = {f.pos, landing, kJumpSeconds, Ease::Linear, (landing.y - f.pos.y) - kJumpHopShortfall};
    } else {
        f.motion.legs[0] = {f.pos, landing, kJumpSeconds, Ease::In, 0};
        f.rotating = true;
        f.rotationElapsed = 0;
        // Either jump lands standing, so a drop changes the face at the press, while the fighter
        // is still in the air.
        f.onTop = true;
    }
    f.motion.count = 1;
    f.landsAtEnd = true;
    f.floor = target;
    if (fromTop && target > m_highest) {
        m_highest = target;
        // The scroll is counted as done at once: a rest place of -480 becomes -600 with floors 120
        // apart. Floors climbed before do not scroll the layer again.
        m_layerRestY -= m_H * kFloorSpacing;
    }
}

// Needs the place to be the landing already, since the leg along the floor sets off from it.
void PlayfieldModel::land()
{
    Fighter& f = m_fighter;
    f.canJump = true;
    f.rotation = 0;
    f.rotating = false;
    runLeg(landingLeg(f.pos.x, f.size.width, m_W, f.headingRight), Ease::Out);
}

engine::Rect PlayfieldModel::fighterBox() const
{
    const Fighter& f = m_fighter;
    if (f.rotation == 0) // upright, as it is but for a drop's spin
        return engine::Rect(f.pos.x - f.size.width / 2, f.pos.y - f.size.height / 2, f.size.width, f.size.height);
    // The upright box around the turned figure: one of 40 by 60 turned by 90 degrees takes 60 by
    // 40.
    const float radians = f.rotation * float(M_PI) / 180;
    const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const float halfW = f.size.width / 2 * c + f.size.height / 2 * s;
    const float halfH = f.size.width / 2 * s + f.size.height / 2 * c;
    return engine::Rect(f.pos.x - halfW, f.pos.y - halfH, 2 * halfW, 2 * halfH);
}

// Enemies ------------------------------------------------------------------------------------------

void PlayfieldModel::hop(Enemy& e)
{
    const bool toTop = !e.onTop;
    e.onTop = toTop;
    const Vec2 landing(e.pos.x, toTop ? standingY(e.floor, e.size.height) : hangingY(e.floor, e.size.height));
    const PlayfieldRules::Leg leg = enemyHopLeg(e.pos.x, e.size.width, m_W, e.headingRight, e.durationMove);
    // Two legs that do not repeat: the jump to the other face at the same x, then the run to the
    // leg's end. When both are done, step() calls startMoving().
    e.motion = Motion();
    e.motion.legs[0] = {e.pos, landing, kEnemyHopSeconds, Ease::Linear, kEnemyHopHeight * e.size.height};
    e.motion.legs[1] = {landing, Vec2(leg.endX, landing.y), leg.seconds, Ease::InOut, 0};
    e.motion.count = 2;
}

void PlayfieldModel::startMoving(Enemy& e)
{
    const float w = e.size.width;
    // The turn is settled before the legs are laid out, since the first leg runs the way the enemy
    // faces. Without a turn the old heading stays.
    if (const std::optional<bool> right = enemyPatrolTurn(e.pos.x, w, m_W))
        e.headingRight = *right;
    const Vec2 left(kEnemyPatrolEnd * w, e.pos.y), right(m_W - kEnemyPatrolEnd * w, e.pos.y);
    const Vec2 first = e.headingRight ? right : left;
    const Vec2 second = e.headingRight ? left : right;
    e.motion = Motion();
    e.motion.legs[0] = {e.pos, first, e.durationMove, Ease::InOut, 0};
    e.motion.legs[1] = {first, second, e.durationMove, Ease::InOut, 0};
    e.motion.count = 2;
    e.motion.repeats = true;
    // The patrol starts counting at this frame. Begun at frame 50 and asked for at 53, it is run
    // on three times; an older clock would add frames from before it began.
    e.clock = m_frame;
    setReach(e, e.pos);
}

void PlayfieldModel::setReach(Enemy& e, Vec2 at) const
{
    const engine::Rect box = enemyCatchBox(at, e.size);
    e.reachBottom = box.getMinY() - m_catchMargin;
    e.reachTop = box.getMaxY() + m_catchMargin;
}

inline bool PlayfieldModel::caught(Enemy& e, const engine::Rect& fighter) const
{
    // A patrol keeps its height: where along it the enemy stands is worked out only when it is level.
    if (!e.motion.repeats)
        setReach(e, e.pos);
    // The height is tested first, as it needs no place along a patrol and so spares running the
    // motion on. Edges that just touch go on to the next test and count as touching.
    if (e.reachTop < fighter.getMinY() || fighter.getMaxY() < e.reachBottom)
        return false;
    if (!e.known)
        return true; // it may be anywhere along its face
    const float m = m_catchMargin;
    const engine::Rect box = enemyCatchBox(e.motion.repeats ? patrolPlace(e) : e.pos, e.size);
    return !(box.getMaxX() + m < fighter.getMinX() || fighter.getMaxX() < box.getMinX() - m);
}

Vec2 PlayfieldModel::patrolPlace(Enemy& e) const
{
    // Frame by frame, not by one larger addition, so that the rounding is the same however seldom
    // the place is asked for. A second call in the same frame has nothing left to run.
    for (; e.clock < m_frame; ++e.clock)
        advanceRound(e.motion);
    return placeNow(e.motion);
}

// A frame ------------------------------------------------------------------------------------------

void PlayfieldModel::step()
{
    // A dead model's frame number stands still at the frame of the catch, which MovePlanner reads
    // as how long the fighter lived.
    if (m_death != Death::None)
        return;
    ++m_frame;
    Fighter& f = m_fighter;

    // The figures move.
    if (f.motion.count > 0 && advance(f.motion, f.pos)) {
        if (f.landsAtEnd)
            land();
        else
            f.patrolDue = true;
    } else if (f.rotating) {
        // Not reached in the frame the jump ends, as land() has set the fighter upright by then.
        // The share is capped at 1, so the turn does not go past its full angle.
        f.rotationElapsed += kStep;
        f.rotation = kDropSpinDegrees * std::min(1.0f, f.rotationElapsed / kDropSpinSeconds);
        f.rotating = f.rotationElapsed < kDropSpinSeconds;
    }
    // An enemy on patrol stands still in the model until caught() or observe() asks where it is.
    for (Enemy& e : m_enemies)
        if (!e.motion.repeats && advance(e.motion, e.pos))
            startMoving(e);

    // The playfield's update.
    if (f.patrolDue) {
        // A leg that ended above gets its patrol in the same frame, and the first move along it
        // comes with the next step.
        f.patrolDue = false;
        startPatrol();
    }
    // Comes after the patrol was laid out, so a turn here leaves those legs alone and counts for
    // the next press or patrol.
    if (const std::optional<bool> right = fighterTurn(f.pos.x, f.size.width, m_W))
        f.headingRight = *right;
    // Nothing can be said of catches while the model has lost the fighter.
    engine::Rect spikes = m_spikes;
    // Moves the spikes into the fighter's coordinates: with the layer at rest at -480, spikes at
    // 20 are tested at 500. The copy keeps m_spikes as it was read.
    spikes.origin.y -= m_layerRestY;
    if (f.known && fighterBox().intersectsRect(spikes)) {
        m_death = Death::Spikes;
        return;
    }
    // Enemies are tested against a box made from place and size alone, while the spikes above meet
    // the turned box. When both would catch in one frame, the death is by spikes.
    const engine::Rect fighter = fighterCatchBox(f.pos, f.size);
    for (Enemy& e : m_enemies) {
        if (f.known && caught(e, fighter)) {
            m_death = Death::Enemy;
            return;
        }
        // On patrol the heading is read from the playfield at the next observe(), never forecast from.
        if (!e.motion.repeats)
            if (const std::optional<bool> right = enemyTurn(e.pos.x, e.size.width, m_W))
                e.headingRight = *right;
    }
}
