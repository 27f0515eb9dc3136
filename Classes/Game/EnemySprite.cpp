#include "Classes/Game/EnemySprite.h"

#include "Classes/Game/LineSprite.h"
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

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr const char* kKindPatterns[] = {
    "main_enemy_1_%d.png", "main_enemy_2_%d.png", "main_enemy_3_%d.png",
    "main_enemy_4_%d.png", "main_enemy_5_%d.png", "main_enemy_6_%d.png",
};
constexpr float kFrameSeconds = 0.1f;
constexpr float kHopSeconds = 0.45f;
constexpr float kHopHeight = 1.4f;
// The patrol turns this far (in enemy widths) short of each wall.
constexpr float kPatrolEnd = 0.3f;
// Within this many widths of a wall the patrol restarts heading away from it.
constexpr float kTurnZone = 2.0f;

float visibleWidth()
{
    return engine::Director::getInstance()->getVisibleSize().width;
}

} // namespace

EnemySprite* EnemySprite::create(LineSprite* line, ENEMY_POSITION_WITH_LINE pos, ENEMY_DIRECTION dir, int kind)
{
    auto* enemy = new EnemySprite();
    return engine::autoreleased(enemy, enemy->initWithLine(line, pos, dir, kind));
}

std::string EnemySprite::spriteNameForKind(int kind)
{
    return kind >= 1 && kind <= 6 ? kKindPatterns[kind - 1] : "";
}

bool EnemySprite::initWithLine(LineSprite* line, ENEMY_POSITION_WITH_LINE pos, ENEMY_DIRECTION dir, int kind)
{
    if (!engine::Sprite::init())
        return false;
    m_spriteName = spriteNameForKind(kind);
    if (!m_spriteName.empty()) {
        char first[64];
        std::snprintf(first, sizeof first, m_spriteName.c_str(), 1);
        setSpriteFrame(first);
    }
    m_currentLineIn = line;
    m_posInLine = pos;
    m_direction = dir;
    m_spinTime = 0;

    const float h = getContentSize().height;
    const bool onTop = pos == ENEMY_POSITION_TOP;
    setFlippedY(!onTop);
    setPosition(line->getPositionX(), onTop ? line->standingY(h) : line->hangingY(h));

    const float w = getContentSize().width;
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
    const float x = getPositionX();
    const float y = getPositionY();
    if (x <= kTurnZone * w)
        m_direction = ENEMY_DIRECTION_RIGHT;
    if (x >= W - kTurnZone * w)
        m_direction = ENEMY_DIRECTION_LEFT;

    // Called from the end of a side switch, this stops the very sequence calling it: all that follows
    // works on the enemy alone, which the action manager keeps alive meanwhile.
    stopAllActions();
    runAnimation();
    auto leg = [this, y](float endX) {
        return engine::EaseSineInOut::create(engine::MoveTo::create(m_durationMove, engine::Vec2(endX, y)));
    };
    engine::FiniteTimeAction* left = leg(kPatrolEnd * w);
    engine::FiniteTimeAction* right = leg(W - kPatrolEnd * w);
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

    const float w = size.width;
    const float span = W - w;
    const bool left = m_direction == ENEMY_DIRECTION_LEFT;
    const float endX = left ? w / 2 : W - w / 2;
    const float distance = left ? std::fabs(std::trunc(x)) + w / 2 : std::fabs(std::trunc(W - w - x + w / 2));
    runAction(engine::Sequence::create(
        engine::JumpTo::create(kHopSeconds, landing, kHopHeight * size.height, 1),
        engine::CallFunc::create([this, landsUpsideDown] { setFlippedY(landsUpsideDown); }),
        engine::EaseSineInOut::create(
            engine::MoveTo::create(m_durationMove * distance / span, engine::Vec2(endX, landing.y))),
        engine::CallFunc::create([this, landing] { startMoving(landing); })));
}

engine::Rect EnemySprite::getRect() const
{
    const engine::Size size = getContentSize();
    const float a = 0.7f * size.width;
    const float b = 0.8f * size.height;
    return engine::Rect(getPositionX() - 0.3f * a, getPositionY() - b / 2, 0.7f * a, b);
}

void EnemySprite::runAnimation()
{
    if (m_spriteName.empty())
        return;
    runAction(engine::RepeatForever::create(
        AnimateCreator::createAnimate(m_spriteName.c_str(), 1, 2, kFrameSeconds)));
}

ENEMY_POSITION_WITH_LINE EnemySprite::getPosInLine() const { return m_posInLine; }
void EnemySprite::setPosInLine(ENEMY_POSITION_WITH_LINE pos) { m_posInLine = pos; }
ENEMY_DIRECTION EnemySprite::getDirection() const { return m_direction; }
void EnemySprite::setDirection(ENEMY_DIRECTION direction) { m_direction = direction; }
std::string EnemySprite::getSpriteName() const { return m_spriteName; }
void EnemySprite::setSpriteName(std::string name) { m_spriteName = std::move(name); }
LineSprite* EnemySprite::getCurrentLineIn() const { return m_currentLineIn; }
void EnemySprite::setCurrentLineIn(LineSprite* line) { m_currentLineIn = line; }
bool EnemySprite::getCanChangeLine() const { return m_canChangeLine; }
void EnemySprite::setCanChangeLine(bool canChange) { m_canChangeLine = canChange; }
float EnemySprite::getDurationMove() const { return m_durationMove; }
void EnemySprite::setDurationMove(float seconds) { m_durationMove = seconds; }
float EnemySprite::getSpinTime() const { return m_spinTime; }
void EnemySprite::setSpinTime(float seconds) { m_spinTime = seconds; }
float EnemySprite::getTimeSpin() const { return m_timeSpin; }
void EnemySprite::setTimeSpin(float seconds) { m_timeSpin = seconds; }
