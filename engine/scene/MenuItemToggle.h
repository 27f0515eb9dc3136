#pragma once

#include "engine/scene/MenuItem.h"

#include <vector>

namespace engine {

// A switch over a list of items that shows one of them. Activating it moves to the next item (after the
// last, back to the first) and then calls its callback.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, const Callback& callback = nullptr);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return m_subItems; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return m_selectedIndex; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* getTypeName() const override { return "MenuItemToggle"; }

private:
    MenuItemToggle() = default;
    void showSelectedItem();

    std::vector<RefPtr<MenuItem>> m_subItems;
    size_t m_selectedIndex = 0;
};

} // namespace engine
