#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

// Something a menu can press. Selected while a finger is on it; activating it calls the callback
// with the item as sender. A disabled item ignores activation and its menu passes it over.
// Its colour and opacity reach its children.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);

    void setCallback(const Callback& callback) { m_callback = callback; }
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    const char* getTypeName() const override { return "MenuItem"; }

protected:
    MenuItem() = default;
    bool initWithCallback(const Callback& callback);

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

} // namespace engine
