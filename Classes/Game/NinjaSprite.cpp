/*
 * Moves the fighter by queued actions: runs along a floor, flips to its other side and jumps to
 * another floor. Each move first stops the actions of the one before, then starts its own movement
 * and animation. A jump ends in readyRefresh, which scores and begins the next run; a run ends in
 * refresh, which raises m_isNinjaUpdate for whoever polls it. Distances and times come from
 * PlayfieldRules, while the side, floor and direction kept here choose among them.
 */
#include "Classes/Game/NinjaSprite.h"

#include "Classes/Game/LineSprite.h"
#include "Classes/Game/PlayfieldRules.h"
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

namespace Rules = PlayfieldRules;

float winWidth()
{
    return engine::Director::getInstance()->getWinSize().width;
}

engine::Animation* jumpAnimation()
{
    return AnimateCreator::createAnimation(NinjaSprite::kJumpFrames, 1, 2, 0.315f);
}

engine::Animation* runningAnimation()
{
    return AnimateCreator::createAnimation(NinjaSprite::kRunFrames, 1, 4, 0.1f);
}

} // namespace

NinjaSprite* NinjaSprite::create(NINJA_POSITION_WITH_LINE pos, LineSprite* line, NINJA_DIRECTION dir)
{
    auto* ninja = new NinjaSprite();
    return engine::autoreleased(ninja, ninja->initWithLine(pos, line, dir));
}

// The line must not be null, as its place and number are read here. No action is started, and
// m_canJumping stays false until a landing or setCanJumping turns it on.
bool NinjaSprite::initWithLine(NINJA_POSITION_WITH_LINE pos, LineSprite* line, NINJA_DIRECTION dir)
{
    if (!engine::Sprite::init())
        return false;
    setSpriteFrame(kStartFrame);
    // Built with the fighter rather than the first time each plays.
    jumpAnimation();
    runningAnimation();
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

// Flips to the other side of the same floor and runs on in the same direction. It is meant for a
// fighter on a floor: stopping all actions in mid-jump would also drop the landing, and with it
// the readyRefresh that allows the next jump.
void NinjaSprite::spining()
{
    stopAllActions();
    const float h = getContentSize().height;
    // The vertical flip tells which side the fighter is on, so it has to change together with
    // m_posInLine, which jumpingTo goes by.
    if (isFlippedY()) {
        setFlippedY(false);
        m_posInLine = NINJA_POSITION_TOP;
        setPositionY(m_currentLineIn->standingY(h));
    } else {
        setFlippedY(true);
        m_posInLine = NINJA_POSITION_BOTTOM;
        setPositionY(m_currentLineIn->hangingY(h));
    }
    // Started after the y is set, because runLeg takes the current y as the height of the whole
    // leg.
    runLeg(Rules::spinLeg(getPositionX(), getContentSize().width, winWidth(),
                          m_ninjaDirection == NINJA_DIRECTION_RIGHT),
           false);
    runAnimation();
}

// Does not test m_canJumping itself, so the caller has to. The flag goes down here and comes back
// in readyRefresh.
void NinjaSprite::jumpingTo(LineSprite* line)
{
    m_canJumping = false;
    stopAllActions();
    const float W = winWidth();
    const engine::Size size = getContentSize();
    const engine::Vec2 from = getPosition();
    const bool fromTop = m_posInLine == NINJA_POSITION_TOP;
    // Fixed at take-off: if the floor were moved during the flight, the fighter would still come
    // down at the old height.
    const engine::Vec2 landing(
        Rules::landingX(from.x, size.width, W, m_ninjaDirection == NINJA_DIRECTION_RIGHT, fromTop),
        line->standingY(size.height));

    // The landing stops every action, this sequence included: nothing may follow it here.
    auto* land = engine::CallFunc::create([this] { readyRefresh(); });
    if (fromTop) {
        // Follows the climb: from y 240 to a landing at 400 the rise is 160, and the hop is 160
        // less the shortfall.
        const float hop = (landing.y - from.y) - Rules::kJumpHopShortfall;
        runAction(engine::Sequence::create(engine::JumpTo::create(Rules::kJumpSeconds, landing, hop, 1), land));
        runAction(engine::Animate::create(jumpAnimation()));
    } else {
        runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::MoveTo::create(Rules::kJumpSeconds, landing)),
                                           land));
        runAction(engine::RotateBy::create(Rules::kDropSpinSeconds, Rules::kDropSpinDegrees));
        // Leaving from beneath, the fighter counts as upright and on top from take-off, so the
        // landing has no side left to change.
        setFlippedY(false);
        m_posInLine = NINJA_POSITION_TOP;
    }
    // Set at take-off, so during the flight the fighter already counts as being on the target
    // floor. readyRefresh relies on this when it reads that floor's height.
    m_currentLineID = line->getData();
    m_currentLineIn = line;
}

void NinjaSprite::readyRefresh()
{
    const float lineY = m_currentLineIn->getPositionY();
    // Only a floor higher than the best so far scores. With the mark at 300, landing at 420 adds a
    // point and moves the mark to 420; landing at 420 again adds nothing.
    if (lineY > m_valueMustBeHigherToIncreaseScore) {
        m_valueMustBeHigherToIncreaseScore = lineY;
        if (GameScene* scene = GameScene::sharedGameScene())
            scene->updateScore(scene->getScore() + 1);
    }
    // Ends the jump frames or the turn as well, so the running animation starts with nothing else
    // playing.
    stopAllActions();
    m_canJumping = true;
    // Clears whatever angle the turn from beneath has reached, so the fighter runs level.
    setRotation(0);

    runLeg(Rules::landingLeg(getPositionX(), getContentSize().width, winWidth(),
                             m_ninjaDirection == NINJA_DIRECTION_RIGHT),
           true);
    runAnimation();
}

void NinjaSprite::refresh()
{
    m_isNinjaUpdate = true;
}

engine::Rect NinjaSprite::getRect() const
{
    return Rules::fighterCatchBox(getPosition(), getContentSize());
}

// A leg that is stopped early never reaches its callback, so refresh marks only legs run to their
// end. Easing out only starts a landing at full speed; a spin eases at both ends.
void NinjaSprite::runLeg(PlayfieldRules::Leg leg, bool easeOutOnly)
{
    auto* move = engine::MoveTo::create(leg.seconds, engine::Vec2(leg.endX, getPositionY()));
    engine::ActionInterval* eased = easeOutOnly ? static_cast<engine::ActionInterval*>(engine::EaseSineOut::create(move))
                                                : engine::EaseSineInOut::create(move);
    runAction(engine::Sequence::create(eased, engine::CallFunc::create([this] { refresh(); })));
}

// Repeats until stopAllActions, so a method that stops the actions and wants the fighter running
// has to call this again.
void NinjaSprite::runAnimation()
{
    runAction(engine::RepeatForever::create(engine::Animate::create(runningAnimation())));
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
