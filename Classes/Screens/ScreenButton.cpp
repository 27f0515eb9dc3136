/*
 * Leaves the selected scale ratio at its default of 1, so a press changes the tint and not the
 * size; a null button is passed on to the caller.
 */
#include "Classes/Screens/ScreenButton.h"

MenuItemSpriteFrame* ScreenButton::create(const char* frameName, const engine::MenuItem::Callback& callback)
{
    MenuItemSpriteFrame* button = MenuItemSpriteFrame::create(frameName, frameName, callback);
    if (button)
        button->setSelectedColor(engine::Color3B::GRAY);
    return button;
}
