/*
 * Shows the result of a finished run and leads on to the title or a new run. Creation loads the
 * atlas, stores mode and score and builds the portrait layout; onEnter then fills in the records
 * and decides on the new-record badge, and the end of the transition starts adverts and music. The
 * parts find each other again by child tag, so tags and layout order matter. Both ways to another
 * scene go through leaveFor, which undoes what the end of the transition started.
 */
#include "Classes/Screens/ClearLayer.h"

#include "Classes/GameScene.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/ResourceNames.h"
#include "Classes/Screens/ScreenButton.h"
#include "Classes/Screens/ShareText.h"
#include "Classes/Screens/TitleLayer.h"
#include "Classes/Utils/GameViewHelper.h"
#include "Classes/Utils/SoundManager.h"
#include "Classes/Utils/VisibleRect.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kAtlas = "ending_gameimage.plist";
constexpr const char* kAtlasTexture = "ending_gameimage.png";
constexpr const char* kParticle = "ending_particle.plist";
constexpr const char* kMusic = "BGM_Result.mp3";
constexpr const char* kEnterSound = "SE_Enter.mp3";
constexpr const char* kUnit = " 階";
constexpr const char* kShareSentence = "天下武功唯快不破！！「ミルザード」%lld階突破アルヨ♪　";
constexpr float kFadeSeconds = 0.8f;
constexpr float kRankingFontSize = 18;
constexpr int kRanks = 3;

engine::Label* blackLabel(const char* text, float size)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFontFileNames[0], size);
    label->setTextColor(engine::Color4B(engine::Color3B::BLACK, 255));
    return label;
}

// A missing sprite yields a default rectangle, so the layout code can go on without checking each
// panel it measures from.
engine::Rect boxOf(const engine::Node* node)
{
    return node ? node->getBoundingBox() : engine::Rect();
}

engine::Size sizeOf(const engine::Node* node)
{
    return node ? node->getContentSize() : engine::Size();
}

} // namespace

// When the layer cannot be created the caller still gets a scene, just an empty one.
engine::Scene* ClearLayer::sceneWithResult(GameMode mode, long long score)
{
    engine::Scene* scene = engine::Scene::create();
    if (ClearLayer* layer = createWithResult(mode, score))
        scene->addChild(layer, 1, 1);
    return scene;
}

ClearLayer* ClearLayer::createWithResult(GameMode mode, long long score)
{
    auto* layer = new ClearLayer();
    return engine::autoreleased(layer, layer->initWithResult(mode, score));
}

// The frames are registered here because the constructor runs before initWithResult, which creates
// sprites by frame name.
ClearLayer::ClearLayer()
{
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas);
}

// Counterpart of the constructor: removes the frames, then the texture they are cut from, so the
// result art does not stay cached.
ClearLayer::~ClearLayer()
{
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kAtlas);
    engine::TextureCache::getInstance()->removeTextureForKey(kAtlasTexture);
}

bool ClearLayer::initWithResult(GameMode mode, long long score)
{
    if (!engine::Layer::init())
        return false;
    m_gameMode = mode;
    m_scorePoint = score;
    m_winSize = engine::Director::getInstance()->getWinSize();
    m_centerPoint = engine::Vec2(m_winSize.width / 2, m_winSize.height / 2);
    m_targetPlatform = int(engine::Application::currentPlatform());
    // The game is portrait-only (its host locks the orientation): sideways the screen stays empty.
    m_isPortrait = GameViewHelper::isOrientationPortrait();
    // Without the layout there are no tagged children, and onEnter has to cope with lookups that
    // find nothing.
    if (m_isPortrait)
        initPortraitLayout();
    if (m_targetPlatform == int(engine::Platform::Android))
        setKeypadEnabled(true);
    return true;
}

// Order matters: the detail panel comes first because its box places the score, badge, share
// buttons and small panel. The small panel's box in turn places the ranking. The menus come last
// and look the detail panel up by tag.
void ClearLayer::initPortraitLayout()
{
    const engine::Vec2 bgScale = GameViewHelper::getBGScaleRate();
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("ending_back.png")) {
        background->setPosition(m_centerPoint);
        // The background is stretched separately on each axis to fill the screen, while the detail
        // panel below takes the smaller factor for both and keeps its proportions: rates of 1.2
        // and 1.5 scale it by 1.2.
        background->setScaleX(bgScale.x);
        background->setScaleY(bgScale.y);
        addChild(background, kTagBackground, kTagBackground);
    }
    engine::Sprite* detailBack = engine::Sprite::createWithSpriteFrameName("ending_detailback.png");
    if (detailBack) {
        detailBack->setPosition(VisibleRect::center() + engine::Vec2(0, 20));
        detailBack->setScale(std::min(bgScale.x, bgScale.y));
        addChild(detailBack, kTagDetailBack, kTagDetailBack);
    }
    // Measured after position and scale are set, since both move the panel's edges.
    const engine::Rect detail = boxOf(detailBack);
    setScoreLabel(detail.getMaxY() - 100);

    if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("ending_newrecord.png")) {
        const engine::Size size = badge->getContentSize();
        // The size is the one before scaling. With the panel's right edge at 300 and top at 400, a
        // badge of 80 by 50 goes to (220, 385).
        badge->setPosition(detail.getMaxX() - size.width, detail.getMaxY() - 0.3f * size.height);
        badge->setScale(0.9f);
        // Stays hidden until onEnter has compared the score with the records.
        badge->setVisible(false);
        addChild(badge, kTagNewRecord, kTagNewRecord);
    }

    // The two share buttons sit in the detail panel's top corners, 10 in from each edge.
    const auto addShare = [this, detail](const char* frame, void (ClearLayer::*touched)(engine::Ref*), bool left) {
        MenuItemSpriteFrame* item = ScreenButton::create(frame, this, touched);
        const engine::Size size = sizeOf(item);
        engine::Menu* menu = engine::Menu::create({item});
        // A menu is placed by its button's centre, hence the half width. With the panel from 20 to
        // 300 and a button 40 wide, the centres are at 50 and 270.
        menu->setPosition(left ? detail.getMinX() + 10 + size.width / 2 : detail.getMaxX() - 10 - size.width / 2,
                          detail.getMaxY() - 10 - size.height / 2);
        // Both share menus carry this one tag, so a lookup by it cannot tell them apart.
        addChild(menu, kTagShareMenu, kTagShareMenu);
    };
    addShare("ending_icon_twitter.png", &ClearLayer::twitterTouched, true);
    addShare("ending_icon_facebook.png", &ClearLayer::facebookTouched, false);

    engine::Sprite* smallBack = engine::Sprite::createWithSpriteFrameName("ending_detailsmallback.png");
    if (smallBack) {
        // Anchored at the bottom centre, so the y below is the panel's lower edge, 40 above that
        // of the detail panel.
        smallBack->setAnchorPoint({0.5f, 0});
        smallBack->setPosition(m_centerPoint.x, detail.getMinY() + 40);
        addChild(smallBack, kTagSmallBack, kTagSmallBack);
    }
    const engine::Rect small = boxOf(smallBack);

    engine::Label* rankingTitle = blackLabel("Top 3 Scores", kRankingFontSize);
    rankingTitle->setPosition(small.getMidX(), small.getMaxY() - kRankingFontSize);
    addChild(rankingTitle, kTagRankingTitle, kTagRankingTitle);

    // Rank 1 on top; rows one font size and a little apart around the panel's middle.
    const float step = (small.size.height - (kRankingFontSize + 25)) / 2;
    for (int i = 0; i < kRanks; ++i) {
        // onEnter computes the same tag from the rank, so the row tags must stay consecutive.
        const int tag = kTagRankingRow1 + i;
        // The middle row (i = 1) sits at 10 + step and the others 20.5 above and below it. A panel
        // 103 high gives a step of 30 and rows at 60.5, 40 and 19.5 above its lower edge.
        const float y = small.getMinY() + 10 + step - (kRankingFontSize + 2.5f) * float(i - 1);
        // Starts empty and stays so for a rank without a record; the right-hand anchor keeps
        // numbers of different lengths flush.
        engine::Label* score = blackLabel("", kRankingFontSize);
        score->setAnchorPoint({1, 0.5f});
        score->setPosition(small.getMaxX() - 30, y);
        addChild(score, tag, tag);
        char rank[8];
        std::snprintf(rank, sizeof rank, "%d", i + 1);
        engine::Label* rankLabel = blackLabel(rank, kRankingFontSize);
        rankLabel->setAnchorPoint({0, 0.5f});
        rankLabel->setPosition(small.getMinX() + 10, y);
        // The rank number shares its row's tag with the score label added before it. onEnter
        // writes to the label the tag lookup returns, so keep this order.
        addChild(rankLabel, tag, tag);
    }

    setBasicMenuPortrait();
}

// Builds number and unit as one block so that the pair is centred together, however many digits
// there are. A number 60 wide and a unit 40 wide make a block of 100, whose left edge is 50 left
// of the centre.
void ClearLayer::setScoreLabel(float y)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", int(getScorePoint()));
    m_scoreLabel = engine::Label::createWithTTF(digits, kFontFileNames[0], 40, engine::Size::ZERO,
                                                engine::TextHAlignment::Right, engine::TextVAlignment::Center);
    m_scoreLabel->setAnchorPoint({0, 0});
    m_scoreLabel->setPosition(engine::Vec2::ZERO);
    const engine::Size number = m_scoreLabel->getContentSize();

    m_scorePtLabel = engine::Label::createWithTTF(kUnit, kFontFileNames[0], 30, engine::Size::ZERO,
                                                  engine::TextHAlignment::Left, engine::TextVAlignment::Bottom);
    // The smaller unit hangs a little below the number's middle: with heights of 40 and 30 it
    // spans from 2 to 32.
    m_scorePtLabel->setAnchorPoint({0, 0.6f});
    m_scorePtLabel->setPosition(number.width, number.height / 2);
    const engine::Size unit = m_scorePtLabel->getContentSize();

    // Alpha 0 makes the block a mere container: its labels show, its own colour does not.
    engine::LayerColor* block = engine::LayerColor::create(engine::Color4B(engine::Color3B::BLACK, 0));
    block->setContentSize(engine::Size(number.width + unit.width, std::max(number.height, unit.height)));
    block->setPosition(VisibleRect::center().x - block->getContentSize().width / 2, y);
    block->addChild(m_scoreLabel, kTagScoreNumber, kTagScoreNumber);
    block->addChild(m_scorePtLabel, kTagScoreUnit, kTagScoreUnit);
    addChild(block, kTagScoreBlock, kTagScoreBlock);
}

void ClearLayer::setBasicMenuPortrait()
{
    const engine::Rect detail = boxOf(getChildByTag(kTagDetailBack));
    MenuItemSpriteFrame* moreApps = ScreenButton::create("ending_btn_moreapps.png", this, &ClearLayer::moreAppsTouched);
    if (moreApps)
        moreApps->setTag(kTagMoreAppsItem);
    MenuItemSpriteFrame* title = ScreenButton::create("ending_btn_title.png", this, &ClearLayer::titleTouched);
    MenuItemSpriteFrame* retry = ScreenButton::create("ending_btn_retry.png", this, &ClearLayer::retryTouched);

    const float centreX = VisibleRect::center().x;
    engine::Menu* retryMenu = engine::Menu::create({retry});
    retryMenu->setPosition(centreX, detail.getMinY() + 5 + sizeOf(moreApps).height / 2);
    addChild(retryMenu, kTagRetryMenu, kTagRetryMenu);

    engine::Menu* titleMenu = engine::Menu::create({title, moreApps});
    titleMenu->alignItemsHorizontallyWithPadding(10);
    // Hangs the row under the panel with a gap of 5: for a lower edge at 100 and a button 40 high,
    // the centre is at 75 and the button's top at 95.
    titleMenu->setPosition(centreX, detail.getMinY() - 5 - sizeOf(title).height / 2);
    addChild(titleMenu, kTagTitleMenu, kTagTitleMenu);
}

// The records are read on entering, not while the layout is built, so the table shows what is
// stored at that moment.
void ClearLayer::onEnter()
{
    engine::Layer::onEnter();
    for (int rank = 1; rank <= kRanks; ++rank) {
        const long long best = GameScene::getBestPoint(m_gameMode, rank);
        auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTagRankingRow1 + rank - 1));
        // A rank still at 0 keeps its blank label; the label itself is null when no layout was
        // built.
        if (best > 0 && label) {
            char text[48];
            std::snprintf(text, sizeof text, "%d%s", int(best), kUnit);
            label->setString(text);
        }
    }
    // The run's score is already in the table, so equalling the old record counts too.
    if (engine::Node* badge = getChildByTag(kTagNewRecord)) {
        // The test for more than 0 keeps a run without points from matching an empty table. With a
        // best of 50, a score of 50 shows the badge and 49 does not.
        badge->setVisible(getScorePoint() > 0 && getScorePoint() >= GameScene::getBestPoint(m_gameMode, 1));
        if (badge->isVisible())
            particleEnding();
    }
}

void ClearLayer::particleEnding()
{
    engine::ParticleSystem* shower = engine::ParticleSystem::create(kParticle);
    if (!shower)
        return;
    // The emitter sits 150 above the visible top, so its source is out of sight.
    shower->setPosition(VisibleRect::top() + engine::Vec2(0, 150));
    addChild(shower, kTagParticle, kTagParticle);
}

// Adverts and music wait until the transition is over. The top banner, result icon and music
// started here are the ones leaveFor takes away.
void ClearLayer::onEnterTransitionDidFinish()
{
    NativeInterface::adfuriTopBanner();
    NativeInterface::adfuriInter();
    NativeInterface::adfuriResultIcon();
    engine::Layer::onEnterTransitionDidFinish();
    SoundManager::getInstance()->playBackgroundMusic(kMusic, true);
}

void ClearLayer::onExit()
{
    // The layer's own key listener goes; its menus keep theirs.
    setKeypadEnabled(false);
    engine::Layer::onExit();
}

// The key itself is not examined: with the keypad enabled, as initWithResult does on Android,
// releasing a key ends the game.
void ClearLayer::onKeyReleased(engine::KeyCode)
{
    engine::Director::getInstance()->end();
}

void ClearLayer::twitterTouched(engine::Ref*)
{
    SoundManager::getInstance()->playSound(kEnterSound);
    // The composed text is a temporary that lasts until the call returns; NativeInterface makes
    // its own copy for the record.
    NativeInterface::tweet(ShareText::compose(kShareSentence, getScorePoint()).c_str());
}

void ClearLayer::facebookTouched(engine::Ref*)
{
    SoundManager::getInstance()->playSound(kEnterSound);
    NativeInterface::facebook(ShareText::compose(kShareSentence, getScorePoint()).c_str());
}

// The screen stays in place here, so its music and adverts are left running, unlike in the two
// handlers below.
void ClearLayer::moreAppsTouched(engine::Ref*)
{
    SoundManager::getInstance()->playSound(kEnterSound);
    NativeInterface::gameFeatWall();
}

void ClearLayer::titleTouched(engine::Ref*)
{
    leaveFor(&TitleLayer::scene);
}

void ClearLayer::retryTouched(engine::Ref*)
{
    // Every new run starts in the normal mode, whatever mode this one was.
    leaveFor([] { return GameScene::sceneWithGameMode(GameMode::Normal); });
}

// Takes a function instead of a finished scene so that the next scene is built last, after this
// screen's adverts are withdrawn and its music stopped. It has to be a plain function or a lambda
// without captures. A new way to another scene should come through here too, because onExit does
// not withdraw the adverts or stop the music.
void ClearLayer::leaveFor(engine::Scene* (*makeNext)())
{
    NativeInterface::removeAdfuriResultIcon();
    NativeInterface::adfuriTopBannerHidden();
    SoundManager::getInstance()->stopBackgroundMusic();
    SoundManager::getInstance()->playSound(kEnterSound);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, makeNext()));
}
