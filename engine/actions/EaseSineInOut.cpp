#include "engine/actions/EaseSineInOut.h"

#include <cmath>

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action)
{
    auto* eased = new EaseSineInOut();
    if (!eased->initWithAction(action, "EaseSineInOut")) {
        delete eased;
        return nullptr;
    }
    eased->autorelease();
    return eased;
}

EaseSineInOut* EaseSineInOut::clone() const
{
    return create(m_inner->clone());
}

float EaseSineInOut::ease(float t) const
{
    return -(std::cos(float(M_PI) * t) - 1) / 2;
}

} // namespace engine
