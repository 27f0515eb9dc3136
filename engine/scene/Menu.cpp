/*
 * Turns one finger's touch into a press on a menu item. The touch handlers find the item under the
 * finger with itemAt and hand it to select, which keeps m_selectedItem and the items' pressed
 * state in step. m_tracking is true from a claimed touch until it ends, is cancelled or the menu
 * exits, and it keeps a second finger out meanwhile.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    auto* menu = new Menu();
    return autoreleased(menu, menu->initWithItems(items));
}

bool Menu::initWithItems(std::initializer_list<MenuItem*> items)
{
    if (!Layer::init())
        return false;
    const Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    setPosition(director->getVisibleOrigin() + Vec2(visible.width / 2, visible.height / 2));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (MenuItem* item : items)
        addChild(item);
    setTouchEnabled(true);
    return true;
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    // Starting one padding short cancels the extra one the loop adds: two boxes 40 wide with
    // padding 5 give -5 + 45 + 45 = 85, so the row starts at -42.5 and the second box at 2.5.
    float width = -padding;
    for (const Node* child : getChildren())
        width += child->getBoundingBox().size.width + padding;
    float left = -width / 2;
    for (Node* child : getChildren()) {
        const Rect box = child->getBoundingBox();
        // Moving by the box's offset, not to a fixed point, makes the result independent of each
        // child's anchor and scale.
        child->setPosition(child->getPosition() + Vec2(left - box.getMinX(), -box.getMidY()));
        left += box.size.width + padding;
    }
}

void Menu::onExit()
{
    // A finger still down when the menu leaves the scene presses nothing.
    if (m_tracking)
        select(nullptr);
    m_tracking = false;
    Layer::onExit();
}

bool Menu::onTouchBegan(const Touch& touch)
{
    if (m_tracking || !m_enabled || !isShown())
        return false;
    MenuItem* item = itemAt(touch.getLocation());
    if (!item)
        return false;
    m_tracking = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(const Touch& touch)
{
    if (m_tracking)
        select(itemAt(touch.getLocation()));
}

void Menu::onTouchEnded(const Touch& touch)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    // The release point decides, even if no move was reported there; off every item, nothing is
    // selected and nothing fires.
    select(itemAt(touch.getLocation()));
    // The callback may take the item, or the whole menu, out of the scene.
    RefPtr<MenuItem> item = m_selectedItem;
    select(nullptr);
    if (item && m_enabled)
        item->activate();
}

void Menu::onTouchCancelled(const Touch&)
{
    m_tracking = false;
    select(nullptr);
}

void Menu::select(MenuItem* item)
{
    if (item == m_selectedItem.get())
        return;
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_selectedItem = item;
    if (item)
        item->selected();
}

MenuItem* Menu::itemAt(Vec2 location) const
{
    const Vec2 local = convertToNodeSpace(location);
    const Node::NodeList& children = getSortedChildren();
    // Walks against the drawing order, so the item drawn last wins where boxes overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::isShown() const
{
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

} // namespace engine
