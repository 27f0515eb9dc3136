/*
 * Builds a small playable scene once, in init, and leaves all movement to engine actions, with no
 * update of its own per frame. The atlas is loaded first because the sprites take their frames
 * from it, and the floors come before the characters because their measured thickness decides
 * where a character stands. The two buttons call jump and spin, which read the fighter's state
 * from the sprite itself: a tagged action means a jump is under way, and a vertical flip means it
 * hangs beneath the floor.
 */
#include "host/DemoScene.h"

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <random>
#include <vector>

using namespace engine;

namespace {

const char* kAtlas = "main_gameimage_pnt.plist";
const char* kFont = "PixelMplus12-Regular.ttf";

// Draw order, back to front.
enum Z { ZWall, ZConfetti, ZFloor, ZCharacter, ZEffect, ZSign, ZControls };
// The tags let jump and spin find one action among those running on the fighter. The patrol
// carries neither, so stopping the run pictures does not stop the walk.
enum Tag { TagRun = 1, TagJump };

constexpr float kFloorBottom = 150; // clears the buttons and the spike wall, with the fighter hanging under it
constexpr float kJumpHeight = 24;
constexpr float kJumpSeconds = 0.5f;
const Color3B kPressed(166, 166, 166);

Size winSize()
{
    return Director::getInstance()->getWinSize();
}

// An atlas frame as a sprite; an empty sprite when the atlas lacks it (the frame cache has said which).
Sprite* frameSprite(const std::string& frame)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : Sprite::create();
}

// The frames <prefix>1.png … <prefix><count>.png, shown once, delay seconds each; built on first use
// and shared through the animation cache under the prefix.
Animation* frameAnimation(const std::string& prefix, int count, float delay)
{
    // The prefix alone is the key: a later call with the same prefix but another count or delay
    // gets the animation as it was first built.
    AnimationCache* cache = AnimationCache::getInstance();
    if (Animation* cached = cache->getAnimation(prefix))
        return cached;
    std::vector<SpriteFrame*> frames;
    for (int i = 1; i <= count; ++i)
        frames.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(prefix + std::to_string(i) + ".png"));
    Animation* animation = Animation::createWithSpriteFrames(frames, delay);
    cache->addAnimation(animation, prefix);
    return animation;
}

// From the left end of the screen to the right and back for ever, facing where it walks. The moves are
// by a distance, so a jump or a spin made meanwhile adds to them instead of being pulled back.
void patrol(Sprite* sprite, float secondsPerLeg, bool artFacesLeft)
{
    // Positions are those of the sprite's centre, so it stays half a width from either edge. A
    // sprite 40 points wide on a 320-point screen walks from x 20 to x 300, a reach of 280.
    const float halfWidth = sprite->getContentSize().width / 2;
    const float reach = winSize().width - 2 * halfWidth;
    // The picture is flipped when the wanted direction differs from the drawn one: art facing left
    // is flipped to walk right (true == true), art facing right to walk left (false == false).
    // Both flags are captured by value, as the callback runs long after patrol has returned.
    auto face = [artFacesLeft](bool right) {
        return CallFunc::create([=](Node* node) { static_cast<Sprite*>(node)->setFlippedX(right == artFacesLeft); });
    };
    sprite->setPositionX(halfWidth);
    sprite->setFlippedX(artFacesLeft);
    // The first leg goes right, matching the position and flip set above. The two moves cancel
    // out, so every lap ends where it began, and each turn comes right after its leg.
    sprite->runAction(RepeatForever::create(Sequence::create(MoveBy::create(secondsPerLeg, Vec2(reach, 0)), face(false),
                                               MoveBy::create(secondsPerLeg, Vec2(-reach, 0)), face(true))));
}

// A button of the game's art, greyed while pressed.
MenuItemSprite* button(const std::string& frame, const MenuItem::Callback& callback)
{
    // The pressed look needs a sprite of its own, because the tint belongs to the sprite and would
    // otherwise show on the normal button too.
    Sprite* pressed = frameSprite(frame);
    pressed->setColor(kPressed);
    return MenuItemSprite::create(frameSprite(frame), pressed, nullptr, callback);
}

} // namespace

DemoScene* DemoScene::create(uint32_t seed)
{
    // Construction cannot report failure, so init's result goes to autoreleased, and a failed init
    // comes out as the null that the caller tests.
    auto* scene = new DemoScene();
    return autoreleased(scene, scene->init(seed));
}

bool DemoScene::init(uint32_t seed)
{
    if (!Scene::init())
        return false;
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas)) {
        log("demo: cannot show the game's art without %s (the build's assets target makes it)", kAtlas);
        return false;
    }
    // This has to run before addFighter and addEnemy: it sets m_floorThickness, which faceY adds
    // for a character standing on a floor.
    addScenery();
    addFighter();
    // The generator's sequence is fixed by the C++ standard, and plain remainders are taken from
    // it, so a seed gives the same two enemies with any standard library. The order of the two
    // draws is part of that.
    std::mt19937 random(seed);
    const int first = 1 + int(random() % 6);
    // The draw of 0 to 4 moves one to five places round the ring of six kinds and so cannot come
    // back to the first. With first at 3, the draws give 4, 5, 6, 1 and 2.
    const int second = 1 + (first + int(random() % 5)) % 6; // never the same kind twice
    addEnemy(first, 1, false, 4);
    addEnemy(second, 2, true, 5.5f);
    addControls();
    addSigns();
    addConfetti(seed);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](KeyCode code) {
        if (code == KeyCode::Back)
            Director::getInstance()->end();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void DemoScene::onEnter()
{
    // The music starts on entering and not in init, so a scene that is created but not shown stays
    // silent.
    Scene::onEnter();
    AudioEngine::getInstance()->playBackgroundMusic("BGM_Title.mp3", true);
}

float DemoScene::floorY(int floor) const
{
    // Three floors from above the buttons to below the counter, whatever the screen's height.
    const float gap = (winSize().height - kFloorBottom - 110) / 2;
    // On a 480-point screen the gap is (480 - 150 - 110) / 2 = 110, which puts the floors at 150,
    // 260 and 370. The top one stays 110 points below the screen's upper edge at any height.
    return kFloorBottom + gap * float(floor);
}

float DemoScene::faceY(const Sprite* who, int floor, bool underneath) const
{
    // On top it stands on the board; beneath, it hangs with its head on the board's centre line.
    const float half = who->getContentSize().height / 2;
    // For a character 40 points tall and a board 20 thick at y 150, standing gives 150 + 10 + 20 =
    // 180 and hanging gives 150 - 20 = 130.
    return underneath ? floorY(floor) - half : floorY(floor) + m_floorThickness / 2 + half;
}

void DemoScene::addScenery()
{
    const Size win = winSize();
    Sprite* wall = frameSprite("main_wall_1.png");
    wall->setPosition(win.width / 2, win.height / 2);
    addChild(wall, ZWall);

    // The spikes wait under the bottom floor, just above the buttons, as in the game.
    Sprite* spikes = frameSprite("main_toge_wall.png");
    // Anchored at the middle of its top edge, the picture has that edge at y 80 and extends down
    // from there, whatever its height.
    spikes->setAnchorPoint(Vec2(0.5f, 1));
    spikes->setPosition(win.width / 2, 80);
    addChild(spikes, ZWall);

    for (int floor = 0; floor < 3; ++floor) {
        Sprite* line = frameSprite("main_floor.png");
        line->setPosition(win.width / 2, floorY(floor));
        addChild(line, ZFloor);
        // All three boards use the same frame, so the value left by the last one holds for each.
        // Left at 0, it would sink standing characters into the board by half its thickness.
        m_floorThickness = line->getContentSize().height;
    }
}

void DemoScene::addFighter()
{
    m_fighter = frameSprite("main_player_run_1.png");
    m_fighter->setPositionY(faceY(m_fighter, 0, false));
    addChild(m_fighter, ZCharacter);
    // Only y is set above; patrol supplies the starting x and the facing.
    patrol(m_fighter, 3, true);
    runFighter();
}

void DemoScene::addEnemy(int kind, int floor, bool underneath, float secondsPerLap)
{
    const std::string frames = "main_enemy_" + std::to_string(kind) + "_";
    Sprite* enemy = frameSprite(frames + "1.png");
    enemy->setFlippedY(underneath);
    enemy->setPositionY(faceY(enemy, floor, underneath));
    addChild(enemy, ZCharacter);
    // A lap is two legs, so a lap of 4 seconds gives patrol 2 seconds each way.
    patrol(enemy, secondsPerLap / 2, false);
    enemy->runAction(RepeatForever::create(Animate::create(frameAnimation(frames, 2, 0.2f))));
}

void DemoScene::addControls()
{
    const float width = winSize().width;
    MenuItemSprite* jumpButton = button("main_btn_jump.png", [this](Ref*) { jump(); });
    MenuItemSprite* spinButton = button("main_btn_spin.png", [this](Ref*) { spin(); });
    jumpButton->setPosition(width / 4, 38);
    spinButton->setPosition(width * 3 / 4, 38);
    Menu* controls = Menu::create({jumpButton, spinButton});
    // With the menu at the origin, the button positions set above count from the corner of the
    // screen.
    controls->setPosition(Vec2::ZERO);
    addChild(controls, ZControls);
}

void DemoScene::addSigns()
{
    const Size win = winSize();
    Sprite* frame = frameSprite("main_frame_score.png");
    frame->setPosition(win.width / 2, win.height - 30);
    addChild(frame, ZControls);
    m_counter = Label::createWithTTF("0 階", kFont, 22);
    m_counter->setTextColor(Color4B(255, 236, 180, 255));
    m_counter->enableOutline(Color4B(40, 20, 10, 255), 2);
    // The label is a child of the frame, so its position is in the frame's own coordinates and
    // half the frame's size centres it.
    m_counter->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    frame->addChild(m_counter);

    Sprite* tapToStart = frameSprite("main_taptostart.png");
    tapToStart->setPosition(win.width / 2, (floorY(0) + floorY(1)) / 2);
    addChild(tapToStart, ZSign);
    tapToStart->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.6f), FadeIn::create(0.6f))));
}

void DemoScene::addConfetti(uint32_t seed)
{
    const Size win = winSize();
    ParticleSystem* confetti = ParticleSystem::create("ending_particle.plist");
    // Confetti is optional: without the particle system the scene still starts, whereas a missing
    // atlas makes init fail.
    if (confetti) {
        confetti->setSeed(seed);
        confetti->setPosition(win.width / 2, win.height);
        addChild(confetti, ZConfetti);
    }
}

void DemoScene::runFighter()
{
    Action* run = RepeatForever::create(Animate::create(frameAnimation("main_player_run_", 4, 0.1f)));
    if (!run)
        return;
    run->setTag(TagRun);
    m_fighter->runAction(run);
}

void DemoScene::jump()
{
    if (m_fighter->getActionByTag(TagJump))
        return; // one jump at a time
    const float height = m_fighter->isFlippedY() ? -kJumpHeight : kJumpHeight; // hanging, it hops down
    // The run and jump animations both set the sprite's picture, so the run has to stop or the two
    // would overwrite each other. runFighter starts it again at the end of the hop.
    m_fighter->stopActionByTag(TagRun);
    // The arc and the pictures run side by side for the same time: two pictures of 0.25 seconds
    // fill the 0.5 seconds of the jump. The jump has no displacement of its own, so it ends at the
    // height it began, while the patrol goes on moving x.
    Action* hop = Sequence::create(Spawn::create(JumpBy::create(kJumpSeconds, Vec2::ZERO, height, 1),
                                                 Animate::create(frameAnimation("main_player_jump_", 2, kJumpSeconds / 2))),
                                   CallFunc::create([this] { runFighter(); }));
    hop->setTag(TagJump);
    m_fighter->runAction(hop);
    AudioEngine::getInstance()->playEffect("SE_Jump.mp3");
    m_counter->setString(std::to_string(++m_jumps) + " 階");
}

void DemoScene::spin()
{
    // During a jump the action is still driving y from the side it started on. Changing the side
    // then would disturb that motion, so the press is dropped, not kept for later.
    if (m_fighter->getActionByTag(TagJump))
        return;
    const bool hang = !m_fighter->isFlippedY();
    m_fighter->setFlippedY(hang);
    // The centre must move along with the flip, as standing and hanging have different heights.
    // Only y changes, so the patrol carries on from the same x.
    m_fighter->setPositionY(faceY(m_fighter, 0, hang));

    Sprite* smoke = frameSprite("main_effect_smog_1.png");
    smoke->setPosition(m_fighter->getPositionX(), floorY(0));
    addChild(smoke, ZEffect);
    // The smoke stays where the spin happened, shows four pictures in 0.6 seconds and then removes
    // itself, so repeated spins do not pile up sprites.
    smoke->runAction(Sequence::create(Animate::create(frameAnimation("main_effect_smog_", 4, 0.15f)),
                                      CallFunc::create([](Node* node) { node->removeFromParent(); })));
    AudioEngine::getInstance()->playEffect("SE_Turn.mp3");
}
