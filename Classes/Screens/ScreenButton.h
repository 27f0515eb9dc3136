#pragma once

#include "Classes/Screens/MenuItemSpriteFrame.h"

// The screens' buttons: one atlas frame for both images, tinted grey while pressed.
class ScreenButton
{
public:
    ScreenButton() = delete;

    static MenuItemSpriteFrame* create(const char* frameName, const engine::MenuItem::Callback& callback);

    // Calls the screen's own handler, e.g. create("title_btn_start.png", this, &TitleLayer::startTouched).
    template <typename Screen>
    static MenuItemSpriteFrame* create(const char* frameName, Screen* screen, void (Screen::*touched)(engine::Ref*))
    {
        return create(frameName, [screen, touched](engine::Ref* sender) { (screen->*touched)(sender); });
    }
};
