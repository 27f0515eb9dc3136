/*
 * Puts an enemy on a floor and moves it by replacing its running actions. initWithLine picks the
 * frame, face, end and heading and starts the frame animation; startMoving swaps everything
 * running for that animation and an endless two-leg patrol; spining swaps it for a hop and a run
 * whose last step calls startMoving again. A new enemy has a leg duration of 0, so the owner sets
 * the duration before the first startMoving. The floor is held by plain pointer and spining reads
 * it, so the floor has to outlive the enemy's hops.
 */
#include "Classes/Game/EnemySprite.h"

#include "Classes/Game/LineSprite.h"
#include "Classes/Game/PlayfieldRules.h"
#include "Classes/Utils/AnimateCreator.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

constexpr const char* kKindPatterns[] = {
    "main_enemy_1_%d.png", "main_enemy_2_%d.png", "main_enemy_3_%d.png",
    "main_enemy_4_%d.png", "main_enemy_5_%d.png", "main_enemy_6_%d.png",
};
constexpr float kFrameSeconds = 0.1f;

namespace Rules = PlayfieldRules;

float visibleWidth()
{
    return engine::Director::getInstance()->getVisibleSize().width;
}

// A kind's two frames, 0.1 s each.
engine::Animation* kindAnimation(const char* pattern)
{
    return AnimateCreator::createAnimation(pattern, 1, 2, kFrameSeconds);
}

} // namespace

EnemySprite* EnemySprite::create(LineSprite* line, ENEMY_POSITION_WITH_LINE pos, ENEMY_DIRECTION dir, int kind)
{
    auto* enemy = new EnemySprite();
    return engine::autoreleased(enemy, enemy->initWithLine(line, pos, dir, kind));
}

const char* EnemySprite::spriteNameForKind(int kind)
{
    // Kind 1 reads slot 0 and kind 6 slot 5; 0 or 7 gives the empty string, which initWithLine and
    // runAnimation detect by its first character.
    return kind >= 1 && kind <= 6 ? kKindPatterns[kind - 1] : "";
}

void EnemySprite::buildAnimations()
{
    for (const char* pattern : kKindPatterns)
        kindAnimation(pattern);
}

bool EnemySprite::initWithLine(LineSprite* line, ENEMY_POSITION_WITH_LINE pos, ENEMY_DIRECTION dir, int kind)
{
    if (!engine::Sprite::init())
        return false;
    m_spriteName = spriteNameForKind(kind);
    if (*m_spriteName) {
        char first[64];
        std::snprintf(first, sizeof first, m_spriteName, 1);
        setSpriteFrame(first);
    }
    m_currentLineIn = line;
    m_posInLine = pos;
    m_direction = dir;
    m_spinTime = 0;

    // Read after the frame is set, since the sprite takes its size from the frame and the height
    // decides where it stands or hangs.
    const float h = getContentSize().height;
    const bool onTop = pos == ENEMY_POSITION_TOP;
    setFlippedY(!onTop);
    setPosition(line->getPositionX(), onTop ? line->standingY(h) : line->hangingY(h));

    const float w = getContentSize().width;
    // Half a width from the wall keeps the whole sprite on screen: with a screen 640 wide and w 60
    // it stands at 30 or 610, replacing the floor's x set above.
    if (lrand48() % 2 == 0) {
        setPositionX(w / 2);
        m_direction = ENEMY_DIRECTION_LEFT;
    } else {
        setPositionX(visibleWidth() - w / 2);
        m_direction = ENEMY_DIRECTION_RIGHT;
    }
    runAnimation();
    return true;
}

void EnemySprite::startMoving(engine::Vec2)
{
    const float W = visibleWidth();
    const float w = getContentSize().width;
    const float y = getPositionY();
    if (const std::optional<bool> right = Rules::enemyPatrolTurn(getPositionX(), w, W))
        m_direction = *right ? ENEMY_DIRECTION_RIGHT : ENEMY_DIRECTION_LEFT;

    // Called from the end of a side switch, this stops the very sequence calling it: all that follows
    // works on the enemy alone, which the action manager keeps alive meanwhile.
    stopAllActions();
    runAnimation();
    // Both legs keep the y read at the start, so the patrol stays on the face where it began. A
    // leg begun midway still takes the full duration, so it runs slower.
    auto leg = [this, y](float endX) {
        return engine::EaseSineInOut::create(engine::MoveTo::create(m_durationMove, engine::Vec2(endX, y)));
    };
    engine::FiniteTimeAction* left = leg(Rules::kEnemyPatrolEnd * w);
    engine::FiniteTimeAction* right = leg(W - Rules::kEnemyPatrolEnd * w);
    if (m_direction != ENEMY_DIRECTION_LEFT)
        std::swap(left, right);
    runAction(engine::RepeatForever::create(engine::Sequence::create(left, right)));
}

void EnemySprite::spining()
{
    stopAllActions();
    const float W = visibleWidth();
    const engine::Size size = getContentSize();
    const float x = getPositionX();
    engine::Vec2 landing(x, 0);
    bool landsUpsideDown = false;
    // The sprite's flip, not m_posInLine, tells which face it is on, so setPosInLine alone does
    // not change where the next hop goes.
    if (isFlippedY()) {
        // Back on top: upright at once, before the hop.
        m_posInLine = ENEMY_POSITION_TOP;
        landing.y = m_currentLineIn->standingY(size.height);
        setFlippedY(false);
    } else {
        // Going under: it turns upside down only once it lands.
        m_posInLine = ENEMY_POSITION_BOTTOM;
        landing.y = m_currentLineIn->hangingY(size.height);
        landsUpsideDown = true;
    }
    runAnimation();

    const Rules::Leg leg = Rules::enemyHopLeg(x, size.width, W, m_direction != ENEMY_DIRECTION_LEFT, m_durationMove);
    // Landing keeps x, so the hop is straight up or down; the run starts after it and the patrol
    // after the run. startMoving ends this sequence, so it must stay the last step.
    runAction(engine::Sequence::create(
        engine::JumpTo::create(Rules::kEnemyHopSeconds, landing, Rules::kEnemyHopHeight * size.height, 1),
        engine::CallFunc::create([this, landsUpsideDown] { setFlippedY(landsUpsideDown); }),
        engine::EaseSineInOut::create(engine::MoveTo::create(leg.seconds, engine::Vec2(leg.endX, landing.y))),
        engine::CallFunc::create([this, landing] { startMoving(landing); })));
}

engine::Rect EnemySprite::getRect() const
{
    return Rules::enemyCatchBox(getPosition(), getContentSize());
}

void EnemySprite::runAnimation()
{
    if (!*m_spriteName)
        return;
    runAction(engine::RepeatForever::create(engine::Animate::create(kindAnimation(m_spriteName))));
}

ENEMY_POSITION_WITH_LINE EnemySprite::getPosInLine() const { return m_posInLine; }
void EnemySprite::setPosInLine(ENEMY_POSITION_WITH_LINE pos) { m_posInLine = pos; }
ENEMY_DIRECTION EnemySprite::getDirection() const { return m_direction; }
void EnemySprite::setDirection(ENEMY_DIRECTION direction) { m_direction = direction; }
std::string EnemySprite::getSpriteName() const { return m_spriteName; }
void EnemySprite::setSpriteName(std::string name)
{
    // The old string dies in this assignment, so m_spriteName is pointed at the new one at once.
    // The frames change the next time runAnimation is called.
    m_setName = std::make_unique<std::string>(std::move(name));
    m_spriteName = m_setName->c_str();
}
LineSprite* EnemySprite::getCurrentLineIn() const { return m_currentLineIn; }
void EnemySprite::setCurrentLineIn(LineSprite* line) { m_currentLineIn = line; }
bool EnemySprite::getCanChangeLine() const { return m_canChangeLine; }
void EnemySprite::setCanChangeLine(bool canChange) { m_canChangeLine = canChange; }
float EnemySprite::getDurationMove() const { return m_durationMove; }
// Read when the legs are built, so a change shows from the next startMoving or spining.
void EnemySprite::setDurationMove(float seconds) { m_durationMove = seconds; }
float EnemySprite::getSpinTime() const { return m_spinTime; }
void EnemySprite::setSpinTime(float seconds) { m_spinTime = seconds; }
// m_timeSpin is the wait before a hop and m_spinTime the part of it already passed; GameLayer
// compares the two and resets both after a hop.
float EnemySprite::getTimeSpin() const { return m_timeSpin; }
void EnemySprite::setTimeSpin(float seconds) { m_timeSpin = seconds; }
