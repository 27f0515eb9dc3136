/*
 * Cycles through a list of menu items, with the current one in the tree as a child. m_subItems
 * holds a reference to each item, so those not shown stay alive, and m_selectedIndex picks the one
 * that showSelectedItem attaches. Pressed state is forwarded to the shown item, enabled state to
 * the whole list.
 */
#include "engine/scene/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, const Callback& callback)
{
    auto* toggle = autoreleased(new MenuItemToggle(), true);
    if (!toggle->initWithCallback(callback))
        return nullptr;
    for (MenuItem* item : items)
        toggle->addSubItem(item);
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item)
        return;
    item->setEnabled(isEnabled());
    m_subItems.emplace_back(item);
    // The first item makes index 0 valid, so it has to be shown now; later ones wait for their
    // turn.
    if (m_subItems.size() == 1)
        showSelectedItem();
}

void MenuItemToggle::setSelectedIndex(size_t index)
{
    if (index >= m_subItems.size() || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    showSelectedItem();
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    return m_selectedIndex < m_subItems.size() ? m_subItems[m_selectedIndex].get() : nullptr;
}

// Only the shown item is a child; the toggle takes its size and centres it.
void MenuItemToggle::showSelectedItem()
{
    MenuItem* shown = getSelectedItem();
    // Removing without cleanup keeps the item's actions and scheduled callbacks for when it is
    // shown again.
    for (const RefPtr<MenuItem>& item : m_subItems)
        if (item.get() != shown && item->getParent() == this)
            removeChild(item.get(), false);
    if (!shown)
        return;
    const Size size = shown->getContentSize();
    setContentSize(size);
    const Vec2 anchor = shown->getAnchorPoint();
    // A 100 by 40 item anchored at (0.5, 0.5) goes to (50, 20).
    shown->setPosition(size.width * anchor.x, size.height * anchor.y);
    if (!shown->getParent())
        addChild(shown);
}

void MenuItemToggle::activate()
{
    // With three items, index 2 leads to (2 + 1) % 3 = 0; the empty check avoids a division by
    // zero. The index moves before the base call so that the callback sees the new choice.
    if (isEnabled() && !m_subItems.empty())
        setSelectedIndex((m_selectedIndex + 1) % m_subItems.size());
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem())
        item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem())
        item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    for (const RefPtr<MenuItem>& item : m_subItems)
        item->setEnabled(enabled);
}

} // namespace engine
