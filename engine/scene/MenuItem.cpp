/*
 * Keeps a menu item's callback with its pressed and enabled flags. The state methods here only
 * record the flag, leaving any visible change to overrides, and activate does nothing when the
 * item is disabled or has no callback.
 */
#include "engine/scene/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback)
{
    auto* item = new MenuItem();
    return autoreleased(item, item->initWithCallback(callback));
}

bool MenuItem::initWithCallback(const Callback& callback)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_callback = callback;
    return true;
}

void MenuItem::activate()
{
    if (m_enabled && m_callback)
        m_callback(this);
}

void MenuItem::selected()
{
    m_selected = true;
}

void MenuItem::unselected()
{
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

} // namespace engine
