#include "Classes/Game/NinjaSprite.h"

#include "Classes/Game/LineSprite.h"
#include "Classes/GameScene.h"
#include "Classes/Utils/AnimateCreator.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"

#include <cmath>

namespace {

constexpr float kJumpSeconds = 0.45f;
constexpr float kDropSpinSeconds = 0.5f;
constexpr float kDropSpinDegrees = 720;
// The leap's arc rises this much less than the height it climbs.
constexpr float kJumpHopShortfall = 45;
// How far across the screen a leap (from the top) and a drop (from beneath) carry the fighter.
constexpr float kJumpReach = 0.3f;
constexpr float kDropReach = 0.4f;
// Landing this close to the wall behind sends the fighter back to it.
constexpr float kWallMargin = 1.2f;

float winWidth()
{
    return engine::Director::getInstance()->getWinSize().width;
}

// A leg's distance term: whole points, never negative.
float wholePoints(float v)
{
    return std::fabs(std::trunc(v));
}

} // namespace

NinjaSprite* NinjaSprite::create(NINJA_POSITION_WITH_LINE pos, LineSprite* line, NINJA_DIRECTION dir)
{
    auto* ninja = new NinjaSprite();
    return engine::autoreleased(ninja, ninja->initWithLine(pos, line, dir));
}

bool NinjaSprite::initWithLine(NINJA_POSITION_WITH_LINE pos, LineSprite* line, NINJA_DIRECTION dir)
{
    if (!engine::Sprite::init())
        return false;
    setSpriteFrame(kStartFrame);
    m_posInLine = pos;
    m_currentLineIn = line;
    m_ninjaDirection = dir;
    m_ninjaState = NINJA_STATE_NONE;
    setFlippedX(dir == NINJA_DIRECTION_RIGHT);
    // The game always starts the fighter on top; one placed beneath hangs there like after a spin.
    const float h = getContentSize().height;
    const bool onTop = pos == NINJA_POSITION_TOP;
    setFlippedY(!onTop);
    setPosition(line->getPositionX(), onTop ? line->standingY(h) : line->hangingY(h));
    m_currentLineID = line->getData();
    m_isNinjaUpdate = false;
    m_canJumping = false;
    return true;
}

void NinjaSprite::spining()
{
    stopAllActions();
    const float h = getContentSize().height;
    if (isFlippedY()) {
        setFlippedY(false);
        m_posInLine = NINJA_POSITION_TOP;
        setPositionY(m_currentLineIn->standingY(h));
    } else {
        setFlippedY(true);
        m_posInLine = NINJA_POSITION_BOTTOM;
        setPositionY(m_currentLineIn->hangingY(h));
    }
    const float W = winWidth();
    const float w = getContentSize().width;
    const float x = getPositionX();
    if (m_ninjaDirection == NINJA_DIRECTION_LEFT)
        runLeg(w / 2, wholePoints(x) + w / 2, W, false);
    else
        runLeg(W - w / 2, wholePoints(W - x - w / 2), W, false);
    runAnimation();
}

void NinjaSprite::jumpingTo(LineSprite* line)
{
    m_canJumping = false;
    stopAllActions();
    const float W = winWidth();
    const engine::Size size = getContentSize();
    const engine::Vec2 from = getPosition();
    const bool fromTop = m_posInLine == NINJA_POSITION_TOP;
    const float reach = (fromTop ? kJumpReach : kDropReach) * W;
    engine::Vec2 landing(m_ninjaDirection == NINJA_DIRECTION_RIGHT ? from.x + reach : from.x - reach,
                         line->standingY(size.height));
    if (landing.x < 0)
        landing.x = size.width / 2;
    if (landing.x > W)
        landing.x = W - size.width / 2;

    // The landing stops every action, this sequence included: nothing may follow it here.
    auto* land = engine::CallFunc::create([this] { readyRefresh(); });
    if (fromTop) {
        const float hop = (landing.y - from.y) - kJumpHopShortfall;
        runAction(engine::Sequence::create(engine::JumpTo::create(kJumpSeconds, landing, hop, 1), land));
        runAction(AnimateCreator::createAnimate(kJumpFrames, 1, 2, 0.315f));
    } else {
        runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::MoveTo::create(kJumpSeconds, landing)),
                                           land));
        runAction(engine::RotateBy::create(kDropSpinSeconds, kDropSpinDegrees));
        setFlippedY(false);
        m_posInLine = NINJA_POSITION_TOP;
    }
    m_currentLineID = line->getData();
    m_currentLineIn = line;
}

void NinjaSprite::readyRefresh()
{
    const float lineY = m_currentLineIn->getPositionY();
    if (lineY > m_valueMustBeHigherToIncreaseScore) {
        m_valueMustBeHigherToIncreaseScore = lineY;
        if (GameScene* scene = GameScene::sharedGameScene())
            scene->updateScore(scene->getScore() + 1);
    }
    stopAllActions();
    m_canJumping = true;
    setRotation(0);

    const float W = winWidth();
    const float w = getContentSize().width;
    const float x = getPositionX();
    const float span = W - w;
    if (m_ninjaDirection == NINJA_DIRECTION_LEFT) {
        if (x > W - kWallMargin * w)
            runLeg(W - w / 2, wholePoints(span - x + w), span, true);
        else
            runLeg(w / 2, wholePoints(x - w / 2), span, true);
    } else {
        if (x > kWallMargin * w)
            runLeg(W - w / 2, wholePoints(span - x), span, true);
        else
            runLeg(w / 2, wholePoints(x + w / 2), span, true);
    }
    runAnimation();
}

void NinjaSprite::refresh()
{
    m_isNinjaUpdate = true;
}

engine::Rect NinjaSprite::getRect() const
{
    const engine::Size size = getContentSize();
    const float a = 0.8f * size.width;
    const float b = 0.8f * size.height;
    return engine::Rect(getPositionX() - a / 2, getPositionY() - b / 2, a, b);
}

void NinjaSprite::runLeg(float endX, float distance, float span, bool easeOutOnly)
{
    auto* move = engine::MoveTo::create(1.5f * distance / span, engine::Vec2(endX, getPositionY()));
    engine::ActionInterval* eased = easeOutOnly ? static_cast<engine::ActionInterval*>(engine::EaseSineOut::create(move))
                                                : engine::EaseSineInOut::create(move);
    runAction(engine::Sequence::create(eased, engine::CallFunc::create([this] { refresh(); })));
}

void NinjaSprite::runAnimation()
{
    runAction(engine::RepeatForever::create(AnimateCreator::createAnimate(kRunFrames, 1, 4, 0.1f)));
}

bool NinjaSprite::getisNinjaUpdate() const { return m_isNinjaUpdate; }
void NinjaSprite::setisNinjaUpdate(bool update) { m_isNinjaUpdate = update; }
bool NinjaSprite::getCanJumping() const { return m_canJumping; }
void NinjaSprite::setCanJumping(bool canJumping) { m_canJumping = canJumping; }
int NinjaSprite::getCurrentLineID() const { return m_currentLineID; }
void NinjaSprite::setCurrentLineID(int lineId) { m_currentLineID = lineId; }
LineSprite* NinjaSprite::getCurrentLineIn() const { return m_currentLineIn; }
void NinjaSprite::setCurrentLineIn(LineSprite* line) { m_currentLineIn = line; }
float NinjaSprite::getValueMustBeHigherToIncreaseScore() const { return m_valueMustBeHigherToIncreaseScore; }
void NinjaSprite::setValueMustBeHigherToIncreaseScore(float y) { m_valueMustBeHigherToIncreaseScore = y; }
NINJA_STATE NinjaSprite::getNinjaState() const { return m_ninjaState; }
void NinjaSprite::setNinjaState(NINJA_STATE state) { m_ninjaState = state; }
NINJA_DIRECTION NinjaSprite::getNinjaDirection() const { return m_ninjaDirection; }
void NinjaSprite::setNinjaDirection(NINJA_DIRECTION direction) { m_ninjaDirection = direction; }
NINJA_POSITION_WITH_LINE NinjaSprite::getPosInLine() const { return m_posInLine; }
void NinjaSprite::setPosInLine(NINJA_POSITION_WITH_LINE pos) { m_posInLine = pos; }
