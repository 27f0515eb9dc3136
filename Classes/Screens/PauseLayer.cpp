/*
 * Lays out the pause dialog over a dimmed window and turns its button presses into calls on the
 * delegate. The two main buttons tell the delegate first and then close the layer through
 * ModalLayer, while more apps leaves it open. Touch blocking is inherited and begins when the
 * layer enters the scene. The delegate is held as a plain pointer, so it must stay alive as long
 * as the layer can be touched.
 */
#include "Classes/Screens/PauseLayer.h"

#include "Classes/Native/NativeInterface.h"
#include "Classes/PauseDelegate.h"
#include "Classes/Screens/MenuItemSpriteFrame.h"
#include "Classes/Utils/VisibleRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

const engine::Color3B kPressedGrey = engine::Color3B::GRAY;
constexpr float kButtonGap = 15;
constexpr float kMoreAppsGap = 9;

// A button from a plain image file whose pressed look is the same picture in grey.
engine::MenuItemSprite* imageButton(const char* file, const engine::MenuItem::Callback& callback, int tag)
{
    // Two sprites from one file, because the grey tint belongs to a sprite and would otherwise
    // colour the normal look too.
    engine::Sprite* normal = engine::Sprite::create(file);
    engine::Sprite* pressed = engine::Sprite::create(file);
    if (pressed)
        pressed->setColor(kPressedGrey);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed, nullptr, callback);
    item->setTag(tag);
    return item;
}

} // namespace

PauseLayer::PauseLayer()
{
    // Loaded in the constructor so that the more-apps frame is in the cache before
    // initWithDelegate asks for it.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("title_gameimage.plist");
}

PauseLayer* PauseLayer::create(PauseDelegate* delegate)
{
    auto* layer = new PauseLayer();
    return engine::autoreleased(layer, layer->initWithDelegate(delegate));
}

bool PauseLayer::initWithDelegate(PauseDelegate* delegate)
{
    if (!ModalLayer::init())
        return false;
    m_delegate = delegate;
    const engine::Vec2 center = VisibleRect::center();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Three tenths of the way up the window, shared by the pause image and the main buttons, and
    // the line from which more apps is placed.
    const engine::Vec2 buttonRow(center.x, 0.3f * win.height);

    // Black at alpha 128 of 255, about half, so the playfield stays visible underneath. The lowest
    // tag keeps it behind the other children.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), win.width, win.height), kTagDimmer,
             kTagDimmer);

    if (engine::Sprite* pauseImage = engine::Sprite::createWithSpriteFrameName("main_pause.png")) {
        pauseImage->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        pauseImage->setPosition(buttonRow);
        pauseImage->setOpacity(0);
        addChild(pauseImage, kTagPauseImage, kTagPauseImage);
    }

    engine::Menu* menu = engine::Menu::create(
        {imageButton("main_btn_backgame_new.png", [this](engine::Ref* sender) { restartTouched(sender); }, kTagBackGame),
         imageButton("main_btn_backtitle_new.png", [this](engine::Ref* sender) { titleTouched(sender); },
                     kTagBackTitle)});
    if (menu) {
        menu->alignItemsHorizontallyWithPadding(kButtonGap);
        menu->setPosition(buttonRow);
        addChild(menu, kTagMenu, kTagMenu);
    }

    MenuItemSpriteFrame* moreApps = MenuItemSpriteFrame::create(
        "title_btn_vostrel.png", "title_btn_vostrel.png", [this](engine::Ref* sender) { moreAppsTouched(sender); });
    moreApps->setSelectedColor(kPressedGrey);
    moreApps->setTag(kTagMoreApps);
    if (engine::Menu* moreAppsMenu = engine::Menu::create({moreApps})) {
        // The centre goes down by the button's own height plus the gap. In a window 960 high the
        // row is at 288, so a button 60 high lands at 219.
        moreAppsMenu->setPosition(buttonRow -
                                  engine::Vec2(0, moreApps->getBoundingBox().size.height + kMoreAppsGap));
        addChild(moreAppsMenu, kTagMoreAppsMenu, kTagMoreAppsMenu);
    }
    return true;
}

void PauseLayer::restartTouched(engine::Ref* sender)
{
    // The delegate hears of the press before the layer closes, because closing can release this
    // layer and m_delegate with it. The same order holds in titleTouched.
    if (m_delegate)
        m_delegate->restartTouched();
    menuCloseCallBack(sender);
}

void PauseLayer::titleTouched(engine::Ref* sender)
{
    if (m_delegate)
        m_delegate->titleTouched();
    menuCloseCallBack(sender);
}

void PauseLayer::moreAppsTouched(engine::Ref*)
{
    if (m_delegate)
        m_delegate->moreAppsTouched();
    // Opens the wall with or without a delegate, after the delegate has been told.
    NativeInterface::adfuriWall();
}

engine::Menu* PauseLayer::getMenu() const
{
    // The tag picks the two-button menu; more apps sits in a menu of its own under another tag.
    return dynamic_cast<engine::Menu*>(getChildByTag(kTagMenu));
}
