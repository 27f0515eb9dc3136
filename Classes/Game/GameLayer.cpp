/*
 * Runs the tower: a fixed pool of floors recycled upward, the fighter, the enemies and the scenery
 * behind them. Each frame, update restarts the fighter's patrol when asked, then tests it against
 * the spikes and the enemies. A jump to a new highest floor scrolls the whole layer down and has
 * updateLine move the lowest floor to the top. Both kinds of death stop the updates and end in
 * actionDie, which reports to the game scene through gameEnd. Footsteps, scroll and recycling all
 * run as actions of this layer, so one stopAllActions ends them together.
 */
#include "Classes/Game/GameLayer.h"

#include "Classes/Game/EnemySprite.h"
#include "Classes/Game/InputLayer.h"
#include "Classes/Game/LineSprite.h"
#include "Classes/Game/NinjaSprite.h"
#include "Classes/Game/PlayfieldRules.h"
#include "Classes/GameScene.h"
#include "Classes/Utils/AnimateCreator.h"
#include "Classes/Utils/GameClock.h"
#include "Classes/Utils/SoundManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

using engine::Vec2;

namespace {

constexpr const char* kFootLeft = "SE_Foot_L.mp3";
constexpr const char* kFootRight = "SE_Foot_R.mp3";

namespace Rules = PlayfieldRules;

engine::Size visibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Animation* smokeAnimation()
{
    return AnimateCreator::createAnimation("main_effect_smog_%d.png", 1, 4, 0.15f);
}

engine::Animation* deathFlashAnimation()
{
    return AnimateCreator::createAnimation("main_effect_die_%d.png", 1, 3, 0.1f);
}

engine::Size frameSize()
{
    // Without a view the size is zero, so comparisons with a particular screen height fail and the
    // general layout is used.
    const engine::View* view = engine::Director::getInstance()->getView();
    return view ? view->getFrameSize() : engine::Size::ZERO;
}

SoundManager* sound()
{
    return SoundManager::getInstance();
}

long randomInt(long n)
{
    // Gives 0 to n - 1, so randomInt(100) yields 0 to 99. n must be at least 1, as the remainder
    // by 0 is undefined.
    return lrand48() % n;
}

// A sprite showing an atlas frame. A frame no loaded atlas holds is logged by the frame cache and
// leaves an empty sprite, which still has a place and a size (zero) for everything that follows.
engine::Sprite* frameSprite(const char* frameName)
{
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setSpriteFrame(frameName);
    return sprite;
}

// A sprite added to a scenery panel with its anchor and, where the layout gives them, tag and z-order.
engine::Sprite* addPiece(engine::Node* panel, const char* frameName, Vec2 anchor, int tag = engine::Node::INVALID_TAG,
                         int z = 0)
{
    engine::Sprite* piece = frameSprite(frameName);
    piece->setAnchorPoint(anchor);
    if (tag == engine::Node::INVALID_TAG)
        panel->addChild(piece, z);
    else
        panel->addChild(piece, z, tag);
    return piece;
}

// Anchors are fractions of a piece's own size, from (0, 0) at its bottom left to (1, 1) at its top
// right; setPosition places that point.
const Vec2 kCentre(0.5f, 0.5f);
const Vec2 kBottomLeft(0, 0);
const Vec2 kBottomMiddle(0.5f, 0);
const Vec2 kTopMiddle(0.5f, 1);
const Vec2 kTopLeft(0, 1);
const Vec2 kTopRight(1, 1);

} // namespace

GameLayer* GameLayer::create()
{
    auto* layer = new GameLayer();
    return engine::autoreleased(layer, layer->init());
}

GameLayer::~GameLayer() = default;

bool GameLayer::init()
{
    const bool initialised = Layer::init();
    if (initialised) {
        InputLayer* input = InputLayer::create();
        // The tag constants double as z-orders here and for the layer's other children, so
        // changing one also changes what is drawn in front.
        addChild(input, kTagInputLayer, kTagInputLayer);
        input->setTouchEnabled(true);
        input->setTouchDelegate(this);
    }
    initBackground();
    initGameComponent();
    return initialised;
}

bool GameLayer::initGameComponent()
{
    // Seeded before the first spawn, because the enemies' speed, place and starting side all draw
    // from this generator.
    srand48(GameClock::now());
    scheduleUpdate();
    // The run's animations are built with the playfield, not the first time each plays.
    EnemySprite::buildAnimations();
    smokeAnimation();
    deathFlashAnimation();

    const engine::Size visible = visibleSize();
    m_enemies.reserve(kLineCount); // room for an enemy on every floor
    for (int i = 0; i < kLineCount; ++i) {
        LineSprite* line = LineSprite::create();
        line->setPosition(visible.width / 2, Rules::kFirstFloor * visible.height + i * visible.height * Rules::kFloorSpacing);
        addChild(line, kTagLine, kTagLine);
        // Numbered before any spawn, since the enemy's speed and its chance to hop are worked out
        // from the floor's number. Pushing floor i into slot i also sets up the rule
        // getLineWithData relies on.
        line->setData(i);
        m_lines.push_back(line);
        // Floors 0 and 1 stay clear for the start; above them no two floors in a row are empty.
        if (i == 2 || (i >= 3 && !hasEnemyOnLine(i - 1)))
            spawnAnEnemy(line, false, randomDurationMove(line));
    }

    m_player = NinjaSprite::create(NINJA_POSITION_TOP, m_lines[0].get(), NINJA_DIRECTION_LEFT);
    addChild(m_player, kTagPlayer, kTagPlayer);
    // The fighter starts on floor 0, so that floor's height is the first bar a landing has to beat
    // to score.
    m_player->setValueMustBeHigherToIncreaseScore(m_lines[0]->getPositionY());

    // Needs the floors in place, as the spikes are set by the position of floor 0.
    createController();
    // Starting at 1 makes the first jump, from floor 0 to floor 1, leave the view still; the jump
    // to floor 2 is the first to scroll.
    m_highestLineData = 1;
    return true;
}

void GameLayer::createController()
{
    m_isDead = false;
    // The controls stay put on the game scene while the playfield scrolls beneath them.
    GameScene* scene = GameScene::sharedGameScene();
    // Without a game scene the controls become children of this layer.
    engine::Node* holder = scene ? static_cast<engine::Node*>(scene) : this;
    const engine::Size visible = visibleSize();
    const LineSprite* bottom = m_lines[0].get();

    m_togeWall = frameSprite("main_toge_wall.png");
    m_togeWall->setAnchorPoint(kTopMiddle);
    // The anchor is the middle of the top edge, so the spikes' tips lie a quarter of a floor's
    // height above the lowest floor's position at the start.
    m_togeWall->setPosition(visible.width / 2, bottom->getPositionY() + bottom->getContentSize().height / 4);
    holder->addChild(m_togeWall, kTagTogeWall, kTagTogeWall);

    m_buttonJump = frameSprite("main_btn_jump.png");
    const float jumpWidth = m_buttonJump->getContentSize().width;
    // The two buttons sit 3 points either side of the middle. With a width of 100 this one is
    // centred 53 to the right and covers 3 to 103.
    m_buttonJump->setPosition(visible.width / 2 + jumpWidth / 2 + 3, 0.18f * visible.height);
    holder->addChild(m_buttonJump, kTagButton, kTagButton);

    m_buttonSpin = frameSprite("main_btn_spin.png");
    m_buttonSpin->setPosition(visible.width / 2 - jumpWidth / 2 - 3, 0.18f * visible.height);
    holder->addChild(m_buttonSpin, kTagButton, kTagButton);

    const engine::Platform where = engine::Application::currentPlatform();
    const bool tablet = where == engine::Platform::IPad;
    const bool tallPhone = where == engine::Platform::IPhone && frameSize().height == 960;
    if (tablet)
        m_togeWall->setScaleY(0.8f);
    if (tablet || tallPhone) {
        // The buttons shrink about their centres and then move by a few points: down 3 on the
        // tablet, up 2 on the phone whose frame is 960 high.
        const float shift = tablet ? -3 : 2;
        for (engine::Sprite* button : {m_buttonJump, m_buttonSpin}) {
            button->setScale(0.8f);
            button->setPositionY(button->getPositionY() + shift);
        }
    }
}

void GameLayer::update(float dt)
{
    // A request that is served once: updatePlayer clears the flag, so the patrol is not rebuilt on
    // each frame.
    if (m_player->getisNinjaUpdate())
        updatePlayer(dt);

    // Turn about near the walls only, so the fighter keeps its facing through the middle of a leg.
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    if (const std::optional<bool> right =
            Rules::fighterTurn(m_player->getPositionX(), m_player->getContentSize().width, winWidth)) {
        m_player->setNinjaDirection(*right ? NINJA_DIRECTION_RIGHT : NINJA_DIRECTION_LEFT);
        // The fighter is mirrored when heading right, the reverse of the enemies, whose frames
        // face right.
        m_player->setFlippedX(*right);
    }

    // The spikes stay still on the scene while this layer scrolls, so their box is brought into
    // the layer's coordinates, where the fighter's box is. With the layer scrolled down by 200,
    // spikes at a height of 100 on the scene lie at 300 here.
    const engine::Rect spikes = getNodeToParentTransform().inverse().apply(m_togeWall->getBoundingBox());
    if (m_player->getBoundingBox().intersectsRect(spikes)) {
        spikeDeath();
        return;
    }

    const engine::Rect fighter = m_player->getRect();
    // The catch is tested before the enemy's own rules run, and the first catch ends the frame, so
    // one enemy alone is passed to enemyDeath. Nothing in this loop may add or remove enemies, as
    // that would upset the iteration.
    for (const auto& enemy : m_enemies) {
        if (enemy->getRect().intersectsRect(fighter)) {
            enemyDeath(enemy.get());
            return;
        }
        applyEnemyRules(enemy.get(), dt);
    }
}

void GameLayer::applyEnemyRules(EnemySprite* enemy, float dt)
{
    // The patrol overshoots these marks, so they keep the heading and the facing in step with it.
    if (const std::optional<bool> right =
            Rules::enemyTurn(enemy->getPositionX(), enemy->getContentSize().width, visibleSize().width)) {
        enemy->setDirection(*right ? ENEMY_DIRECTION_RIGHT : ENEMY_DIRECTION_LEFT);
        enemy->setFlippedX(!*right);
    }

    // Enemies far above the fighter hold their side switches until it comes near.
    const bool nearFighter =
        enemy->getPositionY() < m_player->getPositionY() + Rules::kEnemyWakeHeight * visibleSize().height;
    // The wait stands still while the enemy is out of range, so one that comes near goes on from
    // the time it had already counted.
    if (!nearFighter || !enemy->getCanChangeLine())
        return;
    // Tested before dt is added: with a wait of 1 s and frames of 0.25 s, four frames fill the
    // wait and the fifth hops.
    if (enemy->getSpinTime() < enemy->getTimeSpin()) {
        enemy->setSpinTime(enemy->getSpinTime() + dt);
        return;
    }
    enemy->spining();
    enemy->setSpinTime(0);
    // A new wait is drawn after each hop, so an enemy does not switch sides at a steady beat.
    enemy->setTimeSpin(randomTimeSpin(enemy->getDurationMove()));
}

void GameLayer::updatePlayer(float)
{
    sound()->stopSound(kFootLeft);
    sound()->stopSound(kFootRight);
    // Ends the old footstep loop before a new one starts, or the two would sound over each other.
    // A scroll or floor recycling still running on the layer ends with it.
    stopAllActions();
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([] { sound()->playSound(kFootLeft); }), engine::DelayTime::create(0.2f),
        engine::CallFunc::create([] { sound()->playSound(kFootRight); }), engine::DelayTime::create(0.2f))));

    m_player->stopAllActions();
    // Cleared here so that the next update leaves the patrol built below running.
    m_player->setisNinjaUpdate(false);

    const LineSprite* line = m_player->getCurrentLineIn();
    const engine::Size size = m_player->getContentSize();
    const float y = m_player->getPosInLine() == NINJA_POSITION_TOP ? line->standingY(size.height)
                                                                   : line->hangingY(size.height);
    const float winWidth = visibleSize().width;
    // Both legs end half a width from a wall, so the fighter's edge just touches it. Each takes
    // the same time whatever the distance, so a first leg begun midway is slower than the later
    // ones.
    auto* toLeft = engine::EaseSineInOut::create(engine::MoveTo::create(Rules::kPatrolSeconds, Vec2(size.width / 2, y)));
    auto* toRight = engine::EaseSineInOut::create(
        engine::MoveTo::create(Rules::kPatrolSeconds, Vec2(winWidth - size.width / 2, y)));
    // Starts with the end the fighter already faces, so rebuilding the patrol after a jump does
    // not turn it round.
    const bool headingLeft = m_player->getNinjaDirection() == NINJA_DIRECTION_LEFT;
    m_player->runAction(engine::RepeatForever::create(
        headingLeft ? engine::Sequence::create(toLeft, toRight) : engine::Sequence::create(toRight, toLeft)));
    // Run as a second action beside the movement; the stopAllActions above ended the previous one.
    m_player->runAction(engine::RepeatForever::create(AnimateCreator::createAnimate(NinjaSprite::kRunFrames, 1, 4, 0.1f)));
}

void GameLayer::gameStart()
{
    // The buttons are ignored until getCanJumping holds, and the flag below makes the next update
    // start the patrol and the footsteps.
    m_player->setCanJumping(true);
    m_player->setisNinjaUpdate(true);
}

// Drags and status changes do nothing to the playfield; the buttons react to the start and end of
// a touch.
void GameLayer::changeTouchStatus(InputLayer::TouchStatus) {}

void GameLayer::changeTouchMoved(Vec2) {}

void GameLayer::touchMoved(Vec2) {}

void GameLayer::touchBegan(Vec2 position)
{
    // The box is in the coordinates of the button's parent, so the touch must be given in those
    // and not in the scrolled playfield's.
    if (m_buttonJump->getBoundingBox().containsPoint(position) && m_player->getCanJumping()) {
        onButtonJumpTouched();
        m_buttonJump->setColor(engine::Color3B::GRAY);
    }
    // getCanJumping is read afresh, so a jump started just above can hold back the spin.
    if (m_buttonSpin->getBoundingBox().containsPoint(position) && m_player->getCanJumping()) {
        onButtonSpinTouched();
        m_buttonSpin->setColor(engine::Color3B::GRAY);
    }
}

void GameLayer::touchEnded(Vec2)
{
    // Both are restored whichever was pressed, since the finger may lift away from the button it
    // began on.
    m_buttonJump->setColor(engine::Color3B::WHITE);
    m_buttonSpin->setColor(engine::Color3B::WHITE);
}

void GameLayer::onButtonJumpTouched()
{
    LineSprite* current = m_player->getCurrentLineIn();
    const int data = current->getData();
    const bool hanging = m_player->getPosInLine() != NINJA_POSITION_TOP;
    // Beneath the lowest floor of the pool there is nothing to drop onto: the command does nothing.
    LineSprite* target = getLineWithData(hanging ? data - 1 : data + 1);
    if (!target)
        return;

    // Sounded only once a target is known, so a command that does nothing is silent.
    sound()->playSound("SE_Jump.mp3");
    // Silences the footstep loop. It has to come before the scroll below is started, or it would
    // cancel that scroll.
    stopAllActions();
    if (hanging) {
        // Climbing back to the floor it dropped from earns nothing.
        m_player->setValueMustBeHigherToIncreaseScore(current->getPositionY());
        m_player->jumpingTo(target);
        return;
    }
    m_player->jumpingTo(target);
    // Only a floor higher than any reached so far scrolls the view. After reaching floor 5,
    // dropping to 4 and jumping back to 5 leaves the layer still, while going on to 6 moves it by
    // one floor spacing.
    if (target->getData() > m_highestLineData) {
        m_highestLineData = target->getData();
        runAction(engine::MoveBy::create(Rules::kScrollSeconds, Vec2(0, -visibleSize().height * Rules::kFloorSpacing)));
        // Runs beside the scroll, not after it: updateLine is called once the delay is over. One
        // floor is recycled for one spacing scrolled, which keeps the pool around the fighter.
        runAction(engine::Sequence::create(engine::DelayTime::create(Rules::kRecycleDelay),
                                           engine::CallFunc::create([this] { updateLine(); })));
    }
}

void GameLayer::onButtonSpinTouched()
{
    sound()->playSound("SE_Turn.mp3");
    engine::Sprite* smoke = frameSprite("main_effect_smog_1.png");
    // Placed before the fighter turns, so the smoke stays where the turn began. Removing the smoke
    // is the last step of its sequence because removal cancels what is left of it.
    smoke->setPosition(m_player->getPosition());
    addChild(smoke, kTagEffect, kTagEffect);
    smoke->runAction(
        engine::Sequence::create(engine::Animate::create(smokeAnimation()),
                                 engine::CallFunc::create([](engine::Node* node) { node->removeFromParent(); })));
    m_player->spining();
}

void GameLayer::spikeDeath()
{
    m_death = Death::Spikes;
    m_player->unscheduleAllCallbacks();
    m_player->stopAllActions();
    // Blocks both buttons, so no command can interrupt the death that follows.
    m_player->setCanJumping(false);
    // Hangs the fighter beneath its floor whichever face it was on, so the push below starts from
    // a known place.
    m_player->setPositionY(m_player->getCurrentLineIn()->hangingY(m_player->getContentSize().height));
    m_player->setisNinjaUpdate(false);
    m_player->setFlippedY(true);

    // Stops the scroll and the footsteps at once, with no more updates to start the patrol again.
    stopAllActions();
    unscheduleUpdate();

    m_player->setSpriteFrame(NinjaSprite::kDieFrame);
    // Runs after the stopAllActions above, which would have cancelled it. The fighter is thrown up
    // 80 points and actionDie takes over after 0.25 s.
    m_player->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                 engine::MoveBy::create(0.15f, Vec2(0, 80)),
                                                 engine::CallFunc::create([this] { actionDie(); })));
    engine::logDebug("player are dead");
}

void GameLayer::enemyDeath(EnemySprite* catcher)
{
    m_death = Death::Enemy;
    // Freezes the enemies before the flash, so the catcher is still beside the fighter while it
    // plays.
    stopAllEnemies();
    m_player->setCanJumping(false);
    unscheduleUpdate();
    // Turns the catcher towards the fighter, as a flipped enemy faces left: with the fighter at
    // 100 and the catcher at 130 the test is true and it looks left.
    catcher->setFlippedX(m_player->getPositionX() <= catcher->getPositionX());

    m_player->stopAllActions();
    m_player->setFlippedY(false);
    m_player->setRotation(0);
    engine::logDebug("create animaition");

    // The flash plays for 0.35 s, a delay of 0.05 s and three frames of 0.1 s, before actionDie
    // takes over. The layer's own actions go on until then.
    engine::Sprite* flash = frameSprite("main_effect_die_1.png");
    flash->setPosition(m_player->getPosition());
    addChild(flash, kTagEffect, kTagEffect);
    // One call-back for the three last steps: removing the flash cancels its own sequence, so steps
    // queued after the removal would never run and the run would never end.
    flash->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.05f), engine::Animate::create(deathFlashAnimation()),
        engine::CallFunc::create([this](engine::Node* node) {
            node->removeFromParent();
            m_player->stopAllActions();
            actionDie();
        })));
}

void GameLayer::actionDie()
{
    // The guard keeps the death sound to one playing; the steps after it run on each call.
    if (!m_isDead) {
        m_isDead = true;
        stopAllActions();
        sound()->playSound("SE_Dead.mp3");
    }
    // Needed for a death on the spikes, where the enemies are still patrolling.
    stopAllEnemies();

    m_player->setFlippedY(false);
    m_player->setRotation(0);
    m_player->setSpriteFrame(NinjaSprite::kDieFrame);
    const float winHeight = engine::Director::getInstance()->getWinSize().height;
    // The fighter rises in an arc and falls out of view. With both heights 1000 the arc adds 300
    // at its middle and the jump ends 600 below where it began.
    m_player->runAction(
        engine::JumpBy::create(1.2f, Vec2(0, -0.6f * winHeight), 0.3f * visibleSize().height, 1));
    // Called while the fall is still playing, so the scene hears of the end without waiting for
    // it.
    gameEnd();
}

void GameLayer::gameEnd()
{
    unscheduleUpdate();
    if (GameScene* scene = GameScene::sharedGameScene())
        scene->gameEnd(false);
}

InputLayer* GameLayer::getInputLayer() const
{
    // Found by tag, so it gives null when no child has the tag or the child is of another type.
    return dynamic_cast<InputLayer*>(getChildByTag(kTagInputLayer));
}

LineSprite* GameLayer::getLineWithData(int data) const
{
    // The slot rule holds only for a full pool; with fewer floors the index below could run past
    // the end.
    if (m_lines.size() != kLineCount)
        return nullptr;
    // The floor numbered n is kept at n mod 10.
    LineSprite* line = m_lines[size_t((data % kLineCount + kLineCount) % kLineCount)].get();
    // The slot alone proves nothing, as numbers ten apart share it. With floors 3 to 12 in the
    // pool, asking for 2 finds floor 12 and gives null; asking for -1 looks in slot 9 and fails in
    // the same way.
    return line->getData() == data ? line : nullptr;
}

void GameLayer::stopAllEnemies()
{
    for (const auto& enemy : m_enemies)
        enemy->stopAllActions();
}

bool GameLayer::hasEnemyOnLine(int data) const
{
    // Enemies point at their floor, not at a number, so a renumbered floor takes its enemies along
    // with it.
    return std::any_of(m_enemies.begin(), m_enemies.end(),
                       [data](const auto& enemy) { return enemy->getCurrentLineIn()->getData() == data; });
}

void GameLayer::removeEnemiesOnLine(int data)
{
    for (auto it = m_enemies.begin(); it != m_enemies.end();) {
        EnemySprite* enemy = it->get();
        if (enemy->getCurrentLineIn()->getData() != data) {
            ++it;
            continue;
        }
        // Stopped first, because the sequence queued at spawning keeps a plain pointer to the
        // enemy. After the erase below the enemy must not be touched.
        enemy->stopAllActions();
        enemy->removeFromParent();
        it = m_enemies.erase(it);
    }
}

// Scenery ------------------------------------------------------------------------------------------

void GameLayer::initBackground()
{
    const engine::Size visible = visibleSize();
    const float W = visible.width, H = visible.height;
    const Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // The view's own size only picks between layouts; the pieces are placed by the visible size in
    // W and H.
    const engine::Size frame = frameSize();
    const engine::Platform where = engine::Application::currentPlatform();
    const bool tablet = where == engine::Platform::IPad;
    const auto width = [](engine::Node* node) { return node->getContentSize().width; };
    const auto height = [](engine::Node* node) { return node->getContentSize().height; };
    // The bottom edge of a centred piece.
    const auto bottomEdge = [&](engine::Node* node) { return node->getPositionY() - height(node) / 2; };
    // Four pillar pieces down the left edge, a quarter screen apart from 0.23H up.
    const auto pillarColumn = [&](engine::Node* panel, const char* frameName, int tag, int z, bool raised) {
        std::vector<engine::Sprite*> pieces;
        for (int k = 0; k < 4; ++k) {
            engine::Sprite* piece = addPiece(panel, frameName, kCentre, tag, z);
            // With H 1000 the four heights are 230, 480, 730 and 980. They mark the centres, or
            // the lower edges when raised adds half the piece's height. The list runs from bottom
            // to top, and panel 1 relies on that order.
            piece->setPosition(width(piece) / 2, (0.23f + 0.25f * k) * H + (raised ? height(piece) / 2 : 0));
            pieces.push_back(piece);
        }
        return pieces;
    };
    const auto newPanel = [](Vec2 position) {
        // The panel is a colourless holder of no size; moving it moves the pieces added to it.
        engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 0, 0);
        panel->setPosition(position);
        return panel;
    };

    // Panel 1: red lacquer pillars and brackets, lanterns, a scroll and a round window.
    m_background1 = newPanel(origin);
    {
        const float s1 = tablet ? 0.8f : 1.0f, b = (tablet ? 0.30f : 0.32f) * H, s2 = tablet ? 0.8f : 1.0f;
        engine::Sprite* wall = addPiece(m_background1, "main_wall_1.png", kBottomLeft, 2);
        wall->setPosition(0, frame.height == 960 ? 150 : 30);
        for (int i = 0; i < 3; ++i) {
            // Each pillar is made of two pieces that meet near 0.3H: this one hangs down from just
            // below that line and the upper one stands on it. Stretching keeps the anchored edge
            // in place, so the joint does not move.
            engine::Sprite* lower = addPiece(m_background1, "main_pillar_1_2.png", kTopMiddle, 3, 2);
            lower->setPosition(W * (0.2f + 0.3f * i), 0.3f * H - 5);
            lower->setScaleY(1.2f);
        }
        engine::Sprite* upper[3];
        for (int i = 0; i < 3; ++i) {
            upper[i] = addPiece(m_background1, "main_pillar_1_2.png", kBottomMiddle, 3, 2);
            upper[i]->setPosition(W * (0.2f + 0.3f * i), 0.3f * H);
            upper[i]->setScaleY(3.9f);
        }
        const std::vector<engine::Sprite*> brackets = pillarColumn(m_background1, "main_pillar_1_1.png", 3, 0, false);

        engine::Sprite* lantern = addPiece(m_background1, "main_object_1_1.png", kTopMiddle);
        // Hangs from the lower edge of the second bracket. Centred at 0.22 of its width, it is
        // partly cut off by the left edge: one 100 wide covers -28 to 72.
        lantern->setPosition(0.22f * width(lantern), bottomEdge(brackets[1]));
        lantern->setScaleY(s1);
        lantern = addPiece(m_background1, "main_object_1_1.png", kTopMiddle);
        lantern->setPosition(0.89f * W + 0.2f * width(lantern), bottomEdge(brackets[1]));
        lantern->setScaleY(s1);
        engine::Sprite* scroll = addPiece(m_background1, "main_object_1_2.png", kCentre);
        scroll->setPosition(0.34f * W, b + 0.8f * height(scroll));
        scroll->setScaleY(std::min(s1, 1.0f));
        engine::Sprite* window = addPiece(m_background1, "main_object_1_3.png", kCentre);
        window->setPosition(0.66f * W, b + 0.6f * height(window));
        window->setScaleY(std::min(s1, 1.0f));

        // A lantern hangs left of each upper pillar and one right of the last.
        const float pillarHalfWidth = width(upper[0]) / 2;
        for (int i = 0; i < 4; ++i) {
            const bool right = i == 3;
            // The anchored corner touches the pillar, so the stretch in width grows away from it
            // and leaves no gap.
            engine::Sprite* hanging = addPiece(m_background1, "main_object_1_1.png", right ? kTopLeft : kTopRight);
            const float x = right ? upper[2]->getPositionX() + pillarHalfWidth : upper[i]->getPositionX() - pillarHalfWidth;
            hanging->setPosition(x, bottomEdge(brackets[3]));
            hanging->setScaleX(1.1f);
            hanging->setScaleY(s2);
        }
    }

    // Panel 2: a plank wall with paper screens, banners and pilasters.
    m_background2 = newPanel(Vec2(origin.x, H));
    {
        engine::Sprite* wall = addPiece(m_background2, "main_wall_1.png", kBottomLeft, 2);
        wall->setPosition(0, 30);
        // Offsets in widths of the first screen, 0, 1.05, 2.08 and 3.09, so the gaps narrow a
        // little towards the right.
        const float spacing[4] = {0, 1.05f, 2 * 1.04f, 3 * 1.03f};
        float screenWidth = 0;
        for (int k = 0; k < 4; ++k) {
            engine::Sprite* screen = addPiece(m_background2, "main_object_2_1.png", kCentre);
            if (k == 0)
                screenWidth = width(screen);
            screen->setPosition(0.12f * W + spacing[k] * screenWidth, 0.4f * H);
            screen->setScaleX(k == 2 ? 1.0f : 1.1f);
            screen->setScaleY(1.2f);
        }
        for (int k = 0; k < 4; ++k) {
            engine::Sprite* banner = addPiece(m_background2, "main_object_2_3.png", kCentre);
            banner->setPosition(0.12f * W + k * width(banner) * 1.05f, 0.9f * H);
            banner->setScaleX(1.1f);
            banner->setScaleY(1.2f);
        }
        // Raised, so these pieces stand on the four heights where panel 1 has its brackets centred
        // on them.
        pillarColumn(m_background2, "main_pillar_2.png", engine::Node::INVALID_TAG, 0, true);
    }

    // Panel 3: a stone wall with slate pillars, stone lanterns, a gong and windows.
    m_background3 = newPanel(Vec2(origin.x, 2 * H));
    {
        engine::logDebug("REAL SIZE OF THE SCREEN %f %f", frame.width, frame.height);
        engine::Sprite* wall = addPiece(m_background3, "main_wall_3.png", kBottomLeft, 2);
        wall->setPosition(0, 30);
        // Shorter frames stretch the wall and taller ones shrink it, but not below 0.85: a height
        // of 480 gives 2, 960 gives 1 and 1136 gives 0.85.
        wall->setScaleY(std::max(960 / frame.height, 0.85f));

        float lowerScale = 1.3f;
        if (tablet)
            lowerScale = 1.0f;
        else if (where == engine::Platform::IPhone && frame.height == 960)
            lowerScale = 1.15f;
        for (int i = 0; i < 3; ++i) {
            engine::Sprite* lower = addPiece(m_background3, "main_pillar_3_2.png", kTopMiddle, 3, 2);
            lower->setPosition(W * (0.214f + 0.289f * i), 0.3f * H - 30);
            lower->setScaleY(lowerScale);
        }
        for (float across : {0.214f, 0.503f, 0.79f}) {
            engine::Sprite* upper = addPiece(m_background3, "main_pillar_3_2.png", kBottomMiddle, engine::Node::INVALID_TAG, 2);
            upper->setPosition(across * W, 0.3f * H + 5);
            upper->setScaleY(tablet ? 3.9f : 4.4f);
        }
        pillarColumn(m_background3, "main_pillar_3_1.png", 3, 2, true);

        // Lifting by half the height puts the piece's unstretched lower edge at 0.33H, whatever
        // its size.
        const auto onLedge = [&](const char* frameName, float x) {
            engine::Sprite* piece = addPiece(m_background3, frameName, kCentre);
            piece->setPosition(x, 0.33f * H + height(piece) / 2);
            piece->setScaleY(1.2f);
            return piece;
        };
        engine::Sprite* stoneLantern = onLedge("main_object_3_1.png", 0);
        // Placed a second time because the position depends on the lantern's width, known once the
        // frame is set.
        stoneLantern->setPositionX(0.25f * width(stoneLantern));
        stoneLantern = onLedge("main_object_3_1.png", 0);
        stoneLantern->setPositionX(0.88f * W + 0.2f * width(stoneLantern));
        onLedge("main_object_3_4.png", 0.35f * W);
        const float latticeWidth = width(onLedge("main_object_3_2.png", 0.65f * W));

        // The top row is spaced by the lattice window's unstretched width. With W 640 and a width
        // of 100 the centres are at 64, 169, 286.8 and 391.8.
        const struct {
            const char* frameName;
            float x;
            float scaleX;
        } top[] = {
            {"main_object_3_3.png", 0.1f * W, 1.0f},
            {"main_object_3_2.png", 0.1f * W + latticeWidth * 1.05f, 1.1f},
            {"main_object_3_2.png", 0.12f * W + 2 * latticeWidth * 1.05f, 1.1f},
            {"main_object_3_3.png", 0.12f * W + 3 * latticeWidth * 1.05f, 1.1f},
        };
        for (const auto& piece : top) {
            engine::Sprite* sprite = addPiece(m_background3, piece.frameName, kCentre);
            sprite->setPosition(piece.x, 0.9f * H);
            sprite->setScaleX(piece.scaleX);
            sprite->setScaleY(1.2f);
        }
    }

    // The panels are stacked one screen height apart, which updateLine depends on when it moves
    // one to the top. They share a tag, so m_backgrounds is what tells them apart.
    for (engine::LayerColor* panel : {m_background1, m_background2, m_background3}) {
        addChild(panel, kTagBackground, kTagBackground);
        m_backgrounds.push_back(panel);
    }
}

void GameLayer::updateLine()
{
    const float H = visibleSize().height;
    LineSprite* lowest = m_lines[size_t(getIndexMinYOfArray(m_lines))].get();
    // The top is measured while this floor is still at the bottom, so it lands exactly one spacing
    // above the highest of the others.
    lowest->setPositionY(getMaxPosYOfAnArray(m_lines) + Rules::kFloorSpacing * H);
    // Done under the old number: once the floor is renumbered, its old enemies would count as
    // standing on the new one.
    removeEnemiesOnLine(lowest->getData());
    // With floors 0 to 9 in the pool, floor 0 becomes 10 and stays in slot 0, so the slot rule of
    // getLineWithData still holds.
    lowest->setData(getMaxDataLineSprite(m_lines) + 1);

    // Enemies grow commoner up the tower; two floors in a row are never both empty.
    const int data = lowest->getData();
    // A chance of 30 is met by the rolls 0 to 29. When the floor below is empty, an enemy is
    // placed whatever the roll.
    if (randomInt(100) < Rules::enemyChance(data) || !hasEnemyOnLine(data - 1))
        spawnAnEnemy(lowest, false, randomDurationMove(lowest));

    size_t highest = 0;
    for (size_t i = 1; i < m_backgrounds.size(); ++i)
        if (m_backgrounds[i]->getPositionY() > m_backgrounds[highest]->getPositionY())
            highest = i;
    // Read once before the loop, so two panels moved in one call would land on the same spot; it
    // relies on no more than one leaving the screen between calls.
    const float highestY = m_backgrounds[highest]->getPositionY();
    const engine::AffineTransform toParent = getNodeToParentTransform();
    // A panel is moved when its top edge, one H above its position, has sunk below the bottom of
    // the parent. With H 1000, one at -990 there still shows 10 points and stays, while one at
    // -1010 goes to the top.
    for (engine::LayerColor* panel : m_backgrounds)
        if (toParent.apply(panel->getPosition()).y + H < 0)
            panel->setPositionY(highestY + H);
}

int GameLayer::getIndexMinYOfArray(const Floors& floors)
{
    // Of floors at the same height the first is taken. An empty list gives 0, so the caller must
    // have floors before using the index.
    int lowest = 0;
    for (size_t i = 1; i < floors.size(); ++i)
        if (floors[i]->getPositionY() < floors[size_t(lowest)]->getPositionY())
            lowest = int(i);
    return lowest;
}

float GameLayer::getMaxPosYOfAnArray(const Floors& floors)
{
    // Starts from the first floor, so the list must not be empty.
    float highest = floors[0]->getPositionY();
    for (const auto& floor : floors)
        highest = std::max(highest, floor->getPositionY());
    return highest;
}

int GameLayer::getMaxDataLineSprite(const Floors& floors)
{
    // Starting from 0 suits floor numbers, which count up from 0.
    int highest = 0;
    for (const auto& floor : floors)
        highest = std::max(highest, floor->getData());
    return highest;
}

int GameLayer::getMinDataLineSprite(const Floors& floors)
{
    // Starts from a real number, since starting from 0 would hide that the lowest floor has moved
    // up.
    int lowest = floors[0]->getData();
    for (const auto& floor : floors)
        lowest = std::min(lowest, floor->getData());
    return lowest;
}

void GameLayer::showDebugView(engine::Rect rect, engine::Color4B color, int tag)
{
    showDebugView(rect, color.r, color.g, color.b, color.a, tag);
}

void GameLayer::showDebugView(engine::Rect rect, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, int tag)
{
    // A tag holds one box at a time, so calling again with the same tag replaces the box instead
    // of stacking another.
    if (engine::Node* old = getChildByTag(tag))
        removeChild(old, true);
    engine::LayerColor* view =
        engine::LayerColor::create(engine::Color4B(red, green, blue, alpha), rect.size.width, rect.size.height);
    if (!view)
        return;
    view->setPosition(rect.origin);
    addChild(view, tag, tag);
}

// Enemies ------------------------------------------------------------------------------------------

void GameLayer::spawnAnEnemy(LineSprite* line, bool canChangeLine, float durationMove)
{
    // The duration settles the speed class and the roll of 0 or 1 picks one of its two looks, so
    // an enemy's look tells how fast it is.
    const int kind = Rules::enemyKind(durationMove, randomInt(2));
    EnemySprite* enemy = EnemySprite::create(line, ENEMY_POSITION_TOP, ENEMY_DIRECTION_LEFT, kind);
    if (!enemy)
        return;
    addChild(enemy, kTagEnemy, kTagEnemy);

    enemy->setCanChangeLine(canChangeLine);
    // No value leaves the caller's choice as it is, and the roll can only switch hopping on, never
    // off.
    if (const std::optional<int> chance = Rules::hopChance(line->getData()))
        if (randomInt(100) <= *chance)
            enemy->setCanChangeLine(true);
    enemy->setTimeSpin(randomTimeSpin(durationMove));
    // Has to be set before startMoving, which builds both patrol legs from it.
    enemy->setDurationMove(durationMove);

    const float W = visibleSize().width;
    const float w = enemy->getContentSize().width;
    const float y = enemy->getPositionY();
    // Counts the whole points the enemy's centre can move between the walls; the fraction is
    // dropped.
    const long span = long(W - w);
    m_enemies.push_back(enemy);
    // Also keeps a range of 0 or less from reaching randomInt.
    if (span < 1) {
        // No room for a random place: the enemy starts its patrol from the middle of the floor.
        enemy->setPositionX(W / 2);
        enemy->startMoving(enemy->getPosition());
        return;
    }
    // With W 640 and w 60 the span is 580 and x falls between 30 and 609, so the enemy is fully on
    // screen.
    const float x = float(randomInt(span)) + w / 2;
    // Replaces the end chosen by initWithLine, but the heading drawn with it stays and decides the
    // first leg.
    enemy->setPositionX(x);

    // The first leg runs to the end the enemy is heading for, then the endless patrol takes over.
    const bool headingRight = enemy->getDirection() != ENEMY_DIRECTION_LEFT;
    enemy->setFlippedX(!headingRight);
    const Rules::Leg first = Rules::enemyFirstLeg(x, w, W, headingRight);
    // The first leg sets off at speed and only slows at its end, as if the enemy had been on its
    // way already; the patrol legs ease at both ends. The enemy is held by plain pointer, so its
    // actions must be stopped before it is let go.
    enemy->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(first.seconds, Vec2(first.endX, y))),
        engine::CallFunc::create([enemy] { enemy->startMoving(enemy->getPosition()); })));
}

float GameLayer::randomDurationMove(LineSprite* line)
{
    // Two separate rolls: the first picks a speed class by the floor's number, the second varies
    // the leg's duration within that class. The floor must already have its final number, which is
    // why updateLine renumbers it first.
    const Rules::Speed speed = Rules::enemySpeed(line->getData(), randomInt(100));
    return Rules::legSeconds(speed, randomInt(50));
}

float GameLayer::randomTimeSpin(float durationMove)
{
    // The wait depends on the enemy's own leg duration, with a roll of 0 to 9 to keep enemies of
    // equal speed from hopping in step.
    return Rules::secondsBetweenHops(durationMove, randomInt(10));
}
