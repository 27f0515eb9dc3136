#pragma once

#include "engine/base/Ref.h"

namespace engine {

// What the event dispatcher holds: one kind of input and an on/off switch. A disabled listener
// hears nothing, not even the rest of a touch it has claimed.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };

    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    Type m_type;
    bool m_enabled = true;
};

} // namespace engine
