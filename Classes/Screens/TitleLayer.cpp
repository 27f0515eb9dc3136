/*
 * Builds and runs the title screen as one layer whose children are found again by tag rather than
 * kept in pointers. The constructor loads the atlas, init measures the window and lays out the
 * portrait screen, and the enter callbacks then refresh what may change between visits: best
 * score, music, native ads and the badge. Button handlers pass requests on to NativeInterface, the
 * sound manager, a help layer or a scene change. In landscape no children are made, so tag lookups
 * give null and the steps that depend on them are skipped.
 */
#include "Classes/Screens/TitleLayer.h"

#include "Classes/GameScene.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/ResourceNames.h"
#include "Classes/Screens/HelpLayer.h"
#include "Classes/Screens/ScreenButton.h"
#include "Classes/Screens/ShareText.h"
#include "Classes/Utils/CommonFunction.h"
#include "Classes/Utils/GameClock.h"
#include "Classes/Utils/GameViewHelper.h"
#include "Classes/Utils/PrivateUserDefault.h"
#include "Classes/Utils/SoundManager.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionFade.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kAtlas = "title_gameimage.plist";
constexpr const char* kAtlasTexture = "title_gameimage.png";
constexpr const char* kMusic = "BGM_Title.mp3";
constexpr const char* kEnterSound = "SE_Enter.mp3";
constexpr const char* kUnit = " 階";
// The %lld matches the long long that ShareText::compose passes; changing one without the other is
// undefined behaviour.
constexpr const char* kShareSentence = "アチョーー！！%lld階アルね！「ミルザード」まだまだ登るアルヨ★　";
// The maker's wall wears its badge again this long after a visit.
constexpr long long kBadgeSeconds = 10 * 24 * 60 * 60;
constexpr float kFadeSeconds = 0.8f;

// Null counts as height 0, so scenery stacked on a missing piece starts at the bottom of the
// screen.
float topOf(const engine::Node* node)
{
    return node ? node->getBoundingBox().getMaxY() : 0;
}

} // namespace

engine::Scene* TitleLayer::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (TitleLayer* layer = create())
        scene->addChild(layer);
    return scene;
}

TitleLayer* TitleLayer::create()
{
    auto* layer = new TitleLayer();
    return engine::autoreleased(layer, layer->init());
}

TitleLayer::TitleLayer()
{
    // Loaded here because init, which create runs next, already builds sprites from these frames
    // by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas);
}

TitleLayer::~TitleLayer()
{
    // Undoes the constructor's load: the frames go first, then the cached atlas texture, so
    // neither stays in its cache after the title is gone.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kAtlas);
    engine::TextureCache::getInstance()->removeTextureForKey(kAtlasTexture);
}

bool TitleLayer::init()
{
    if (!engine::Layer::init())
        return false;
    m_bestLabelPosition = engine::Vec2::ZERO;
    m_winSize = engine::Director::getInstance()->getWinSize();
    m_centerPoint = engine::Vec2(m_winSize.width / 2, m_winSize.height / 2);
    m_targetPlatform = int(engine::Application::currentPlatform());
    // The game is portrait-only (its host locks the orientation): sideways the screen stays empty.
    m_isPortrait = GameViewHelper::isOrientationPortrait();
    if (m_isPortrait)
        initPortraitLayout();
    if (m_targetPlatform == int(engine::Platform::Android))
        setKeypadEnabled(true);
    return true;
}

void TitleLayer::initPortraitLayout()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    // The tag is passed twice, as draw order and as lookup key. A frame that cannot be made adds
    // no child and returns null, which the uses below allow for.
    const auto addFrame = [this](const char* frame, int tag, engine::Vec2 anchor, engine::Vec2 position) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (sprite) {
            sprite->setAnchorPoint(anchor);
            sprite->setPosition(position);
            addChild(sprite, tag, tag);
        }
        return sprite;
    };

    const engine::Vec2 bgScale = GameViewHelper::getBGScaleRate();
    if (engine::Sprite* background = addFrame("title_back_1.png", kTagBackground, {0.5f, 0.5f}, m_centerPoint)) {
        background->setScaleX(bgScale.x);
        background->setScaleY(bgScale.y);
    }
    const engine::Sprite* ground = addFrame("title_back_5.png", kTagGround, {0.5f, 0}, {0.5f * w, 0});
    // Scenery starts one point below the ground's top edge so that no gap shows: a top at 100 puts
    // it at 99. By tag order the ground (4) covers the foot of the hills (2), while this piece (6)
    // is drawn over the ground.
    addFrame("title_back_4.png", kTagScenery4, {0.5f, 0}, {0.45f * w, topOf(ground) - 1});
    const engine::Sprite* hills = addFrame("title_back_2.png", kTagScenery2, {0.5f, 0}, {0.45f * w, topOf(ground) - 1});
    addFrame("title_back_3.png", kTagScenery3, {0.5f, 0.5f}, {0.5f * w, topOf(hills)});

    if (engine::Sprite* logo = engine::Sprite::create("title_title_new.png")) {
        logo->setPosition(0.5f * w, 0.67f * h);
        // The resting scale is read once and both steps aim at absolute values, so the loop
        // returns to it without drifting. One breath takes 0.8 s down and 0.8 s back.
        const float sx = logo->getScaleX();
        const float sy = logo->getScaleY();
        logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.8f, sx * 0.95f, sy * 0.9f), engine::ScaleTo::create(0.8f, sx, sy))));
        addChild(logo, kTagLogo, kTagLogo);
    }

    const auto button = [this](const char* frame, int tag, void (TitleLayer::*touched)(engine::Ref*)) {
        MenuItemSpriteFrame* item = ScreenButton::create(frame, this, touched);
        if (item)
            item->setTag(tag);
        return item;
    };
    const auto addRow = [this](engine::Menu* menu, float padding, engine::Vec2 position, int tag) {
        menu->alignItemsHorizontallyWithPadding(padding);
        menu->setPosition(position);
        addChild(menu, tag, tag);
    };

    addRow(engine::Menu::create({button("title_btn_start.png", kTagStartItem, &TitleLayer::startTouched),
                                 button("title_btn_worldranking.png", kTagRankingItem, &TitleLayer::rankingTouched)}),
           20, {0.5f * w, 0.3f * h}, kTagMainMenu);
    addRow(engine::Menu::create({button("title_btn_moreapps.png", kTagMoreAppsItem, &TitleLayer::moreAppsTouched),
                                 button("title_btn_vostrel.png", kTagVostrelItem, &TitleLayer::vostrelMoreAppsTouched)}),
           20, {0.5f * w, 0.17f * h}, kTagMoreAppsMenu);

    // Index 0 is the speaker-on image and index 1 the off one; soundTouched decides by these
    // numbers, so the order of the two items matters.
    engine::MenuItemToggle* sound = engine::MenuItemToggle::create(
        {MenuItemSpriteFrame::create("title_icon_speaker_on.png", nullptr, nullptr),
         MenuItemSpriteFrame::create("title_icon_speaker_off.png", nullptr, nullptr)},
        [this](engine::Ref* sender) { soundTouched(sender); });
    sound->setTag(kTagSoundItem);
    const SoundManager* manager = SoundManager::getInstance();
    // On is shown only when both switches are on. With just one off the icon reads off, and the
    // next tap turns both on.
    sound->setSelectedIndex(manager->isSoundEnable() && manager->isBackgroundMusicEnable() ? 0 : 1);
    MenuItemSpriteFrame* twitter = button("title_icon_twitter.png", kTagTwitterItem, &TitleLayer::twitterTouched);
    engine::Menu* icons =
        engine::Menu::create({sound, twitter, button("title_icon_facebook.png", kTagFacebookItem, &TitleLayer::facebookTouched),
                              button("title_icon_help.png", kTagHelpItem, &TitleLayer::helpTouched)});
    // The row starts 10 from the left edge and leaves the host's banner strip and a margin at the top.
    const int n = int(icons->getChildrenCount());
    const float iconWidth = twitter ? twitter->getContentSize().width : 0;
    const float iconHeight = sound->getContentSize().height;
    // The row is placed by its centre, so half its width is added to the margin. With four icons
    // of 40 by 40 in a window 480 high, the row is 50 * 4 - 10 = 190 wide, so x = 10 + 95 = 105
    // and y = 480 - 20 - 60 = 400.
    const engine::Vec2 iconRow(10 + ((iconWidth + 10) * float(n) - 10) / 2, h - iconHeight / 2 - (50 + 10));
    addRow(icons, 10, iconRow, kTagIconMenu);

    m_bestLabelPosition = engine::Vec2(w - 10, iconRow.y + 10);
    char text[32];
    std::snprintf(text, sizeof text, "best 0%s", kUnit);
    engine::Label* best = engine::Label::createWithTTF(text, kFontFileNames[0], 17);
    best->setTextColor(engine::Color4B(engine::Color3B::BLACK, 255));
    // Anchored at its right edge, so a longer score grows leftwards and stays 10 from the window's
    // edge.
    best->setAnchorPoint({1, 0.5f});
    best->setPosition(m_bestLabelPosition);
    addChild(best, kTagBestLabel, kTagBestLabel);
}

void TitleLayer::onEnter()
{
    engine::Layer::onEnter();
    if (engine::Label* label = getBestLabel()) {
        // Read on every entry rather than in init, so a best set since the last visit shows. A
        // score of 12 gives "best 12 階"; 0 leaves the label blank.
        const long long best = PrivateUserDefault::getNormalBestScore(1);
        char text[48] = "";
        if (best > 0)
            std::snprintf(text, sizeof text, "best %d%s", int(best), kUnit);
        label->setString(text);
    }
    SoundManager::getInstance()->playBackgroundMusic(kMusic, true);
}

void TitleLayer::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    NativeInterface::adfuriTopBanner();
    NativeInterface::adfuriBanner();
    NativeInterface::showAID();
    NativeInterface::adfuriTitleIcon();
    setNewBadge();
}

void TitleLayer::onKeyReleased(engine::KeyCode key)
{
    if (key == engine::KeyCode::Back)
        engine::Director::getInstance()->end();
}

void TitleLayer::startTouched(engine::Ref*)
{
    // The ads were requested through NativeInterface, not added as children, so replacing the
    // scene does not take them down by itself.
    NativeInterface::removeAdfuriTitleIcon();
    NativeInterface::adfuriTopBannerHidden();
    SoundManager::getInstance()->stopBackgroundMusic();
    SoundManager::getInstance()->playSound(kEnterSound);
    gameStart(GameMode::Normal);
}

void TitleLayer::rankingTouched(engine::Ref*)
{
    SoundManager::getInstance()->playSound(kEnterSound);
    NativeInterface::leaderBoard(1);
}

void TitleLayer::moreAppsTouched(engine::Ref*)
{
    SoundManager::getInstance()->playSound(kEnterSound);
    engine::logDebug("moreAppsTouched");
    NativeInterface::gameFeatWall();
}

void TitleLayer::vostrelMoreAppsTouched(engine::Ref*)
{
    SoundManager::getInstance()->playSound(kEnterSound);
    // setNewBadge compares this date with the clock after a later transition and keeps the badge
    // away until kBadgeSeconds, 864000 s, have passed.
    PrivateUserDefault::setLastViewDateMoreApps(int(GameClock::now()));
    // Removed at once, because setNewBadge only adds a badge and runs after a transition, not on a
    // tap.
    if (engine::Node* badge = getChildByTag(kTagNewBadge))
        removeChild(badge, true);
    NativeInterface::adfuriWall();
}

void TitleLayer::soundTouched(engine::Ref*)
{
    // The switch has already moved to its new position.
    const engine::Node* icons = getChildByTag(kTagIconMenu);
    const auto* toggle = icons ? dynamic_cast<const engine::MenuItemToggle*>(icons->getChildByTag(kTagSoundItem)) : nullptr;
    if (!toggle)
        return;
    engine::logDebug("%s toggle.selected:%d", "soundTouched", int(toggle->getSelectedIndex()));
    SoundManager* sound = SoundManager::getInstance();
    if (toggle->getSelectedIndex() == 1) {
        sound->setSoundEnable(false);
        sound->setBackgroundMusicEnable(false);
        sound->stopBackgroundMusic();
    } else if (toggle->getSelectedIndex() == 0) {
        // The switches go on before the music is asked for, because the request goes through the
        // same manager that holds them.
        sound->setSoundEnable(true);
        sound->setBackgroundMusicEnable(true);
        sound->playBackgroundMusic(kMusic, true);
    }
}

void TitleLayer::helpTouched(engine::Ref*)
{
    NativeInterface::removeAdfuriTitleIcon();
    SoundManager::getInstance()->playSound(kEnterSound);
    // Laid over the title instead of replacing the scene; tag 29 is the highest here, so help
    // draws above the layer's other children.
    if (HelpLayer* help = HelpLayer::create())
        addChild(help, kTagHelp, kTagHelp);
}

void TitleLayer::twitterTouched(engine::Ref*)
{
    SoundManager::getInstance()->playSound(kEnterSound);
    // The composed string is a temporary that lives until the call returns, so the pointer must
    // not be kept beyond it.
    NativeInterface::tweet(ShareText::compose(kShareSentence, PrivateUserDefault::getNormalBestScore(1)).c_str());
}

void TitleLayer::facebookTouched(engine::Ref*)
{
    SoundManager::getInstance()->playSound(kEnterSound);
    NativeInterface::facebook(ShareText::compose(kShareSentence, PrivateUserDefault::getNormalBestScore(1)).c_str());
}

// Starts a normal run without the ad and music clean-up that startTouched does first.
void TitleLayer::gameStart()
{
    gameStart(GameMode::Normal);
}

void TitleLayer::gameStart(GameMode mode)
{
    // The game scene is built right here, before the fade to it begins.
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, GameScene::sceneWithGameMode(mode)));
}

engine::Label* TitleLayer::getBestLabel() const
{
    return dynamic_cast<engine::Label*>(getChildByTag(kTagBestLabel));
}

void TitleLayer::setNewBadge()
{
    // A date earlier than the release, such as 0, makes the badge due at once. Otherwise a visit
    // stored as 1400000000 makes it due from 1400864000 on. The subtraction is done in 64 bits, so
    // it cannot overflow an int.
    const int lastView = PrivateUserDefault::getLastViewDateMoreApps();
    // A clock set back gives a negative wait, which never counts as long enough.
    const bool due = lastView < CommonFunction::getEntryReleaseDate() ||
                     (long long)GameClock::now() - lastView >= kBadgeSeconds;
    if (!due)
        return;
    const engine::Node* menu = getChildByTag(m_isPortrait ? kTagMoreAppsMenu : kTagMainMenu);
    const engine::Node* vostrel = menu ? menu->getChildByTag(kTagVostrelItem) : nullptr;
    if (!vostrel)
        return;
    engine::Sprite* badge = engine::Sprite::create("title_new.png");
    if (!badge)
        return;
    const engine::Rect item = vostrel->getBoundingBox();
    // The item's box is in the menu's coordinates, so the menu's position is added to get the
    // layer's. With a badge 40 wide and the button's right edge at 100, x is 90 within the menu.
    badge->setPosition(menu->getPosition() +
                       engine::Vec2(item.getMaxX() - 0.25f * badge->getContentSize().width, item.getMaxY()));
    addChild(badge, kTagNewBadge, kTagNewBadge);
}

void TitleLayer::setTitleMenusEnabled(bool enabled)
{
    // A menu that was not built is skipped, since dynamic_cast of a null child gives null.
    for (int tag : {kTagMainMenu, kTagMoreAppsMenu, kTagIconMenu})
        if (auto* menu = dynamic_cast<engine::Menu*>(getChildByTag(tag)))
            menu->setEnabled(enabled);
}

void TitleLayer::allUpperIconMenuVisible(bool visible)
{
    engine::logDebug("loaded");
    const engine::Node* icons = getChildByTag(kTagIconMenu);
    if (!visible || !icons)
        return;
    for (engine::Node* item : icons->getChildren())
        item->setVisible(true);
}
