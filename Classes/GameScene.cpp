/*
 * Runs the frame around the playfield: score, start prompt, pausing and the end of a run.
 * initWithGameMode builds the children and schedules gameTapStart; gameStart clears the prompt and
 * lets the playfield go; gameEnd waits, then gameClear saves the score and moves to the result
 * screen. Children are found again by tag, not kept in fields, so their users check for null. The
 * two flags for started and over steer what pausing, scoring and ending may do, and the static
 * accessors send each saved value to the store of its mode.
 */
#include "Classes/GameScene.h"

#include "Classes/Game/GameLayer.h"
#include "Classes/Game/InputLayer.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/ResourceNames.h"
#include "Classes/Screens/ClearLayer.h"
#include "Classes/Screens/MenuItemSpriteFrame.h"
#include "Classes/Screens/PauseLayer.h"
#include "Classes/Screens/TitleLayer.h"
#include "Classes/Utils/PrivateUserDefault.h"
#include "Classes/Utils/SoundManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

#include <cstdio>

namespace {

// Used for both the first text and each refresh, so the label keeps one format.
constexpr const char* kScoreUnit = " 階";
constexpr const char* kEnterSound = "SE_Enter.mp3";
// Ranks count from 1, the best, to this one.
constexpr int kBestRanks = 3;

// Does not own the scene. It is set in initWithGameMode and is null when no scene has taken it.
GameScene* s_sharedGameScene = nullptr;

SoundManager* sound()
{
    return SoundManager::getInstance();
}

} // namespace

GameScene* GameScene::sharedGameScene()
{
    return s_sharedGameScene;
}

// When the layer can't be made, the caller still gets a scene, but an empty one.
engine::Scene* GameScene::sceneWithGameMode(GameMode mode)
{
    engine::Scene* scene = engine::Scene::create();
    if (GameScene* layer = createWithGameMode(mode))
        scene->addChild(layer);
    return scene;
}

GameScene* GameScene::createWithGameMode(GameMode mode)
{
    auto* scene = new GameScene();
    return engine::autoreleased(scene, scene->initWithGameMode(mode));
}

// Like the item accessors below, this picks the store by mode. A value that is neither mode reads
// as zero or false, and writing under it does nothing.
long long GameScene::getBestPoint(GameMode mode, int rank)
{
    if (mode == GameMode::Normal)
        return PrivateUserDefault::getNormalBestScore(rank);
    if (mode == GameMode::Premium)
        return PrivateUserDefault::getPremiumBestScore(rank);
    return 0;
}

void GameScene::setBestPoint(GameMode mode, int rank, long long score)
{
    if (mode == GameMode::Normal)
        PrivateUserDefault::setNormalBestScore(rank, score);
    else if (mode == GameMode::Premium)
        PrivateUserDefault::setPremiumBestScore(rank, score);
}

int GameScene::getItemCount(GameMode mode, int index)
{
    if (mode == GameMode::Normal)
        return PrivateUserDefault::getNormalItemCount(index);
    if (mode == GameMode::Premium)
        return PrivateUserDefault::getPremiumItemCount(index);
    return 0;
}

void GameScene::setItemCount(GameMode mode, int index, int count)
{
    if (mode == GameMode::Normal)
        PrivateUserDefault::setNormalItemCount(index, count);
    else if (mode == GameMode::Premium)
        PrivateUserDefault::setPremiumItemCount(index, count);
}

bool GameScene::getItemVisibled(GameMode mode, int index)
{
    if (mode == GameMode::Normal)
        return PrivateUserDefault::getNormalItemVisibled(index);
    if (mode == GameMode::Premium)
        return PrivateUserDefault::getPremiumItemVisibled(index);
    return false;
}

void GameScene::setItemVisibled(GameMode mode, int index, bool visible)
{
    if (mode == GameMode::Normal)
        PrivateUserDefault::setNormalItemVisibled(index, visible);
    else if (mode == GameMode::Premium)
        PrivateUserDefault::setPremiumItemVisibled(index, visible);
}

int GameScene::getNextItemIndex(GameMode mode)
{
    if (mode == GameMode::Normal)
        return PrivateUserDefault::getNormalNextItemIndex();
    if (mode == GameMode::Premium)
        return PrivateUserDefault::getPremiumNextItemIndex();
    return 0;
}

void GameScene::setNextItemIndex(GameMode mode, int index)
{
    if (mode == GameMode::Normal)
        PrivateUserDefault::setNormalNextItemIndex(index);
    else if (mode == GameMode::Premium)
        PrivateUserDefault::setPremiumNextItemIndex(index);
}

std::string GameScene::getResourceSuffix(GameMode mode)
{
    return mode == GameMode::Premium ? "_sp" : "";
}

// For Premium the base "a" gives "a_sp.png", for Normal "a.png"; a null base gives an empty name.
std::string GameScene::getResourceName(GameMode mode, const char* base)
{
    if (!base)
        return "";
    return std::string(base) + getResourceSuffix(mode) + ".png";
}

std::string GameScene::getResourceName(const char* base) const
{
    return getResourceName(m_gameMode, base);
}

GameScene::~GameScene()
{
    // A new scene may already have taken the pointer while this one waited to be released.
    if (s_sharedGameScene == this)
        s_sharedGameScene = nullptr;
}

bool GameScene::initWithGameMode(GameMode mode)
{
    if (!Layer::init())
        return false;
    // Set before the children are made, so code that runs while the playfield is created can
    // already reach this scene.
    s_sharedGameScene = this;
    m_gameMode = mode;
    m_score = 0;
    m_isGameStart = false;
    m_isGameOver = false;

    const engine::Size win = engine::Director::getInstance()->getWinSize();

    engine::Sprite* scoreBox = engine::Sprite::createWithSpriteFrameName("main_frame_score.png");
    // Stands in for the score box when its picture is missing: an empty rectangle at the same
    // corner, so the label and the pause button still get a height to line up with.
    engine::Rect box(win.width - 10, win.height - 5, 0, 0);
    if (scoreBox) {
        scoreBox->setAnchorPoint(engine::Vec2(1, 1));
        scoreBox->setPosition(win.width - 10, win.height - 5);
        addChild(scoreBox, kTagScoreBox, kTagScoreBox);
        box = scoreBox->getBoundingBox();
    }

    engine::Label* scoreLabel = engine::Label::createWithTTF(std::string("0") + kScoreUnit, kFontFileNames[0], 20,
                                                             engine::Size::ZERO, engine::TextHAlignment::Left,
                                                             engine::TextVAlignment::Top);
    // Anchored at its right edge, so a longer number grows to the left and stays on the screen.
    scoreLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    scoreLabel->setPosition(win.width - 20, box.getMidY());
    addChild(scoreLabel, kTagScoreLabel, kTagScoreLabel);

    // Both states show the same picture, so only the gray selected colour marks a press.
    MenuItemSpriteFrame* pauseButton = MenuItemSpriteFrame::create(
        "main_frame_pause.png", "main_frame_pause.png", [this](engine::Ref* sender) { pauseTouched(sender); });
    pauseButton->setSelectedColor(engine::Color3B::GRAY);
    engine::Menu* pauseMenu = engine::Menu::create({pauseButton});
    pauseMenu->setPosition(30, box.getMidY());
    addChild(pauseMenu, kTagPauseMenu, kTagPauseMenu);
    // The pause button waits for the run to start.
    pauseMenu->setEnabled(false);

    if (GameLayer* gameLayer = GameLayer::create())
        addChild(gameLayer, kTagGameLayer, kTagGameLayer);

    // The prompt goes up on the first frame, once the scene is on the stage.
    runAction(engine::Sequence::create(engine::CallFunc::create([this] { gameTapStart(); })));
    return true;
}

void GameScene::onEnter()
{
    Layer::onEnter();
    sound()->playBackgroundMusic("BGM_InGame.mp3", true);
}

// Puts up the dimmer, the help picture and the prompt under the tags that gameStart later removes
// them by. A new piece of this screen needs its tag in that list too, or it stays up during the
// run.
void GameScene::gameTapStart()
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    const float scale = engine::Application::currentPlatform() == engine::Platform::IPad ? 0.9f : 1.0f;

    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), win.width, win.height), kTagDimmer,
             kTagDimmer);

    // Without the help picture this empty rectangle puts the prompt's lower edge at the screen's
    // centre.
    engine::Rect help(centre.x, centre.y, 0, 0);
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("help_help.png")) {
        picture->setPosition(centre);
        picture->setScale(scale);
        addChild(picture, kTagHelp, kTagHelp);
        help = picture->getBoundingBox();
    }

    if (engine::Sprite* prompt = engine::Sprite::createWithSpriteFrameName("main_taptostart.png")) {
        prompt->setAnchorPoint(engine::Vec2(0.5f, 0));
        prompt->setPosition(centre.x, help.getMaxY());
        prompt->setScale(scale);
        addChild(prompt, kTagTapToStart, kTagTapToStart);
        // One blink takes 0.5 + 1 + 0.5 + 1 = 3 seconds and repeats until gameStart removes the
        // prompt.
        prompt->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f),
                                     engine::FadeOut::create(0.5f), engine::DelayTime::create(1.0f))));
    }
}

void GameScene::gameStart()
{
    for (int tag : {kTagTapToStart, kTagHelp, kTagDimmer})
        if (engine::Node* child = getChildByTag(tag))
            removeChild(child, true);
    if (GameLayer* gameLayer = getGameLayer())
        gameLayer->gameStart();
    if (engine::Menu* pauseMenu = getPauseMenu())
        pauseMenu->setEnabled(true);
    // Set last, so points passed to addScore while the playfield is starting are dropped.
    m_isGameStart = true;
}

void GameScene::updateScore(long long value)
{
    // The score only rises here: at 12, a value of 9 or 12 changes nothing and 13 is taken. Unlike
    // addScore, this does not ask whether the run has started.
    if (value <= m_score)
        return;
    m_score = value;
    refreshScoreLabel();
}

void GameScene::addScore(long long points)
{
    if (!m_isGameStart)
        return;
    m_score += points;
    refreshScoreLabel();
}

void GameScene::refreshScoreLabel()
{
    engine::Label* label = getScoreLabel();
    if (!label)
        return;
    // An int takes at most 11 characters, so the number and the unit fit, and snprintf would cut
    // the text rather than overrun it.
    char text[32];
    std::snprintf(text, sizeof text, "%d%s", static_cast<int>(m_score), kScoreUnit);
    label->setString(text);
}

void GameScene::pauseTouched(engine::Ref*)
{
    // The click comes after the pause, or it would be silenced along with the other sounds.
    sound()->pauseAllSound();
    sound()->playSound(kEnterSound);
    pauseGame();
}

// Also called when the app goes to the background, perhaps with the pause screen already open; the
// tag check keeps a second one from being stacked on it.
void GameScene::pauseGame()
{
    if (!getChildByTag(kTagPauseLayer))
        if (PauseLayer* pauseLayer = PauseLayer::create(this))
            addChild(pauseLayer, kTagPauseLayer, kTagPauseLayer);
    if (engine::Menu* pauseMenu = getPauseMenu())
        pauseMenu->setEnabled(false);
    if (InputLayer* input = getInputLayer()) {
        // Held fingers are ended before the layer stops listening, so that no touch stays open
        // across the pause.
        input->endTouches();
        input->setTouchEnabled(false);
    }
    engine::Director::getInstance()->pause();
    sound()->pauseBackgroundMusic();
}

// Undoes pauseGame but leaves the pause layer in place. That layer has to be gone before the next
// pause, since pauseGame makes no new one while the tag is taken.
void GameScene::restartTouched()
{
    sound()->playSound(kEnterSound);
    engine::Director::getInstance()->resume();
    sound()->resumeBackgroundMusic();
    if (engine::Menu* pauseMenu = getPauseMenu())
        pauseMenu->setEnabled(true);
    if (InputLayer* input = getInputLayer())
        input->setTouchEnabled(true);
}

void GameScene::titleTouched()
{
    sound()->playSound(kEnterSound);
    // Cancels a gameClear that gameEnd may have scheduled, which would otherwise replace the title
    // with the result screen.
    stopAllActions();
    // Makes a late gameEnd return at once, and leaving the app no longer opens the pause screen.
    // An abandoned run is not entered in the best scores.
    m_isGameOver = true;
    // The run is left for good: its playfield must not play on under the fade (footsteps, a death's
    // cry over the title's music).
    if (GameLayer* field = getGameLayer())
        field->cleanup();
    engine::Director* director = engine::Director::getInstance();
    // pauseGame stopped the director, and the fade can't play until it runs again.
    director->resume();
    director->replaceScene(engine::TransitionFade::create(0.8f, TitleLayer::scene()));
}

void GameScene::moreAppsTouched()
{
    sound()->playSound(kEnterSound);
}

// Only the first call counts, so a second hit during the wait can't schedule another gameClear.
// The argument makes no difference.
void GameScene::gameEnd(bool)
{
    if (m_isGameOver)
        return;
    m_isGameOver = true;
    if (engine::Menu* pauseMenu = getPauseMenu())
        pauseMenu->setEnabled(false);
    sound()->stopBackgroundMusic();
    // The run already counts as over during these two seconds, so leaving the app then does not
    // pause it.
    runAction(engine::Sequence::create(engine::DelayTime::create(2.0f),
                                       engine::CallFunc::create([this] { gameClear(); })));
}

// Sets the flag and locks the pause button itself, so it does not depend on gameEnd having run
// first.
void GameScene::gameClear()
{
    sound()->stopAllSound();
    m_isGameOver = true;
    if (engine::Menu* pauseMenu = getPauseMenu())
        pauseMenu->setEnabled(false);
    if (InputLayer* input = getInputLayer())
        input->setTouchEnabled(false);
    NativeInterface::reportScore(static_cast<int>(m_score), 1);
    // Every platform the game runs on is a phone or a tablet, so the table is always kept.
    insertBestScore();
    // The result screen is built after insertBestScore, so the table already holds this run.
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.3f, ClearLayer::sceneWithResult(m_gameMode, m_score)));
}

// With 50, 30, 10 in the table, a score of 40 fails rank 1, takes rank 2 and pushes 30 down to
// rank 3, giving 50, 40, 30. A tie goes below the score it equals, so matching the last rank
// changes nothing.
void GameScene::insertBestScore()
{
    for (int rank = 1; rank <= kBestRanks; ++rank) {
        if (m_score <= getBestPoint(m_gameMode, rank))
            continue;
        // The ranks from here down move one place lower; the old last one drops out. The new table is
        // written out once, as the batch closes: a game killed half-way keeps the old one or the new one.
        const PrivateUserDefault::Batch batch;
        // Read before the rank is overwritten, as this is the value that moves down.
        long long carried = getBestPoint(m_gameMode, rank);
        setBestPoint(m_gameMode, rank, m_score);
        for (int lower = rank + 1; lower <= kBestRanks; ++lower) {
            const long long held = getBestPoint(m_gameMode, lower);
            setBestPoint(m_gameMode, lower, carried);
            carried = held;
        }
        // Going on would enter the same score again, since the next rank now holds the lower value
        // just moved there.
        return;
    }
}

// The cast gives null both for a missing child and for one of another type, so callers need a
// single check.
GameLayer* GameScene::getGameLayer() const
{
    return dynamic_cast<GameLayer*>(getChildByTag(kTagGameLayer));
}

engine::Label* GameScene::getScoreLabel() const
{
    return dynamic_cast<engine::Label*>(getChildByTag(kTagScoreLabel));
}

engine::Menu* GameScene::getPauseMenu() const
{
    return dynamic_cast<engine::Menu*>(getChildByTag(kTagPauseMenu));
}

// The input layer belongs to the playfield, so without a playfield there is none.
InputLayer* GameScene::getInputLayer() const
{
    GameLayer* gameLayer = getGameLayer();
    return gameLayer ? gameLayer->getInputLayer() : nullptr;
}

GameMode GameScene::getGameMode() const
{
    return m_gameMode;
}

long long GameScene::getScore() const
{
    return m_score;
}

// Changes the number alone; the label keeps its old text until refreshScoreLabel next runs.
void GameScene::setScore(long long score)
{
    m_score = score;
}

bool GameScene::getIsGameStart() const
{
    return m_isGameStart;
}

// Only sets the flag; gameStart is what clears the prompt and starts the playfield.
void GameScene::setIsGameStart(bool started)
{
    m_isGameStart = started;
}

bool GameScene::getIsGameOver() const
{
    return m_isGameOver;
}

// Setting this to true by hand makes gameEnd return early, so no gameClear gets scheduled.
void GameScene::setIsGameOver(bool over)
{
    m_isGameOver = over;
}
