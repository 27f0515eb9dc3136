#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/MenuItemSprite.h"

// A button drawn from sprite-frame names that gives its own press feedback: while a finger is on it,
// it is tinted with the selected colour and scaled by the selected ratio; it eases back when the finger
// leaves and snaps back before its callback runs. A null name means no image for that state.
class MenuItemSpriteFrame : public engine::MenuItemSprite
{
public:
    using Selector = void (engine::Ref::*)(engine::Ref* sender);

    static MenuItemSpriteFrame* create(const char* normalName, const char* selectedName, const char* disabledName);
    static MenuItemSpriteFrame* create(const char* normalName, const char* selectedName, const char* disabledName,
                                       const Callback& callback);
    static MenuItemSpriteFrame* create(const char* normalName, const char* selectedName, const Callback& callback);
    static MenuItemSpriteFrame* create(const char* normalName, const char* selectedName, engine::Ref* target,
                                       Selector selector);
    static MenuItemSpriteFrame* create(const char* normalName, const char* selectedName, const char* disabledName,
                                       engine::Ref* target, Selector selector);

    ~MenuItemSpriteFrame() override = default;

    void activate() override;
    void selected() override;
    void unselected() override;
    const char* getTypeName() const override { return "MenuItemSpriteFrame"; }

    void setSelectedScaleRatio(float ratio) { m_selectedScaleRatio = ratio; }
    float getSelectedScaleRatio() const { return m_selectedScaleRatio; }
    void setSelectedColor(const engine::Color3B& color) { m_selectedColor = color; }
    const engine::Color3B& getSelectedColor() const { return m_selectedColor; }

    // The tag of the press and release animation; no other action on a button uses it.
    static constexpr int kPressActionTag = 0x7e55;

private:
    MenuItemSpriteFrame() = default;
    // The press or release animation, under the press tag.
    void scaleTo(engine::Vec2 scale);

    float m_selectedScaleRatio = 1.0f;
    engine::Vec2 m_restScale{1.0f, 1.0f};
    engine::Color3B m_restColor = engine::Color3B::WHITE;
    engine::Color3B m_selectedColor = engine::Color3B::WHITE;
};
