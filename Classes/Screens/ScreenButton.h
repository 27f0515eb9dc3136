#pragma once

#include "Classes/Screens/MenuItemSpriteFrame.h"

// The screens' buttons: one atlas frame for both images, tinted grey while pressed.
class ScreenButton
{
public:
    ScreenButton() = delete;

    static MenuItemSpriteFrame* create(const char* frameName, const engine::MenuItem::Callback& callback);
};
