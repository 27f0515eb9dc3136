#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

#include <initializer_list>

namespace engine {

// A window-sized layer of menu items, placed at the window's centre so items sit around its origin.
// It claims and swallows a touch that lands on an enabled, visible item: the item is selected while the
// finger is on it, follows the finger from item to item, and is activated when the finger comes up on
// it. A disabled or hidden menu claims nothing. Its colour and opacity reach its items.
class Menu : public Layer {
public:
    static Menu* create(std::initializer_list<MenuItem*> items = {});

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Puts the items side by side, in the order added, with `padding` points between their boxes, the
    // row centred on the menu's origin.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    void onExit() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    const char* getTypeName() const override { return "Menu"; }

private:
    static constexpr float kDefaultPadding = 5;

    Menu() = default;
    bool initWithItems(std::initializer_list<MenuItem*> items);
    // The topmost enabled, visible item under a point in world space.
    MenuItem* itemAt(Vec2 location) const;
    bool isShown() const;
    void select(MenuItem* item);

    RefPtr<MenuItem> m_selectedItem;
    bool m_enabled = true;
    bool m_tracking = false;
};

} // namespace engine
