/*
 * Runs a button's press look as a small cycle: selected() saves the resting scale and colour and
 * shows the pressed look, unselected() eases the scale back, and activate() restores both at once
 * before the base class takes over. The press tag ties them together, because an action found
 * under it means that the saved look still holds. The create overloads all lead to the one taking
 * three names and a callback.
 */
#include "Classes/Screens/MenuItemSpriteFrame.h"

#include "engine/actions/ScaleTo.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kPressSeconds = 0.1f;

// No name, no image; a name the frame cache does not know is logged there and also gives none.
engine::Sprite* spriteForFrame(const char* frameName)
{
    return frameName ? engine::Sprite::createWithSpriteFrameName(frameName) : nullptr;
}

} // namespace

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const char* normalName, const char* selectedName,
                                                 const char* disabledName)
{
    return create(normalName, selectedName, disabledName, Callback());
}

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const char* normalName, const char* selectedName,
                                                 const char* disabledName, const Callback& callback)
{
    auto* item = new MenuItemSpriteFrame();
    return engine::autoreleased(item, item->initWithImages(spriteForFrame(normalName), spriteForFrame(selectedName),
                                                           spriteForFrame(disabledName), callback));
}

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const char* normalName, const char* selectedName,
                                                 const Callback& callback)
{
    return create(normalName, selectedName, nullptr, callback);
}

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const char* normalName, const char* selectedName,
                                                 engine::Ref* target, Selector selector)
{
    return create(normalName, selectedName, nullptr, target, selector);
}

MenuItemSpriteFrame* MenuItemSpriteFrame::create(const char* normalName, const char* selectedName,
                                                 const char* disabledName, engine::Ref* target, Selector selector)
{
    Callback callback;
    // With the target or the selector null, the callback stays empty. The lambda keeps a plain
    // pointer, so the target must outlive the button's last press.
    if (target && selector)
        callback = [target, selector](engine::Ref* sender) { (target->*selector)(sender); };
    return create(normalName, selectedName, disabledName, callback);
}

void MenuItemSpriteFrame::selected()
{
    MenuItemSprite::selected();
    // A disabled button gets the base class's handling but no tint or scaling.
    if (!isEnabled())
        return;
    if (engine::Action* running = getActionByTag(kPressActionTag)) {
        // Pressed again while easing back: the scale now is somewhere inside that animation, so the
        // resting look stays the one from before the first press.
        stopAction(running);
    } else {
        m_restScale = engine::Vec2(getScaleX(), getScaleY());
        m_restColor = getColor();
    }
    // The ratio applies to the resting scale on both axes, so a stretched button keeps its shape:
    // (1.5, 1.0) with a ratio of 0.9 goes to (1.35, 0.9).
    scaleTo(m_restScale * m_selectedScaleRatio);
    setColor(m_selectedColor);
}

void MenuItemSpriteFrame::unselected()
{
    MenuItemSprite::unselected();
    if (!isEnabled())
        return;
    // A quick tap can end while the press is still easing in; two scale actions at once would both
    // write the scale.
    stopActionByTag(kPressActionTag);
    scaleTo(m_restScale);
    // The colour returns at once; only the scale takes time.
    setColor(m_restColor);
}

void MenuItemSpriteFrame::activate()
{
    if (!isEnabled())
        return;
    // Stopped before the scale is set, or the animation would overwrite the resting scale on its
    // next step.
    stopActionByTag(kPressActionTag);
    setScaleX(m_restScale.x);
    setScaleY(m_restScale.y);
    setColor(m_restColor);
    MenuItemSprite::activate();
}

void MenuItemSpriteFrame::scaleTo(engine::Vec2 scale)
{
    engine::Action* action = engine::ScaleTo::create(kPressSeconds, scale.x, scale.y);
    action->setTag(kPressActionTag);
    runAction(action);
}
