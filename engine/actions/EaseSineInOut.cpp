/*
 * Wraps an interval action with half a cosine wave, symmetric about its midpoint.
 */
#include "engine/actions/EaseSineInOut.h"

#include <cmath>

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action)
{
    auto* eased = new EaseSineInOut();
    return autoreleased(eased, eased->initWithAction(action, "EaseSineInOut"));
}

EaseSineInOut* EaseSineInOut::clone() const
{
    return create(m_inner->clone());
}

float EaseSineInOut::ease(float t) const
{
    // A quarter of the way gives about 0.15, halfway exactly half.
    return -(std::cos(float(M_PI) * t) - 1) / 2;
}

} // namespace engine
