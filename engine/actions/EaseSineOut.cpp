/*
 * Wraps an interval action with a sine curve that runs ahead of linear progress.
 */
#include "engine/actions/EaseSineOut.h"

#include <cmath>

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action)
{
    auto* eased = new EaseSineOut();
    return autoreleased(eased, eased->initWithAction(action, "EaseSineOut"));
}

EaseSineOut* EaseSineOut::clone() const
{
    return create(m_inner->clone());
}

float EaseSineOut::ease(float t) const
{
    // Halfway through, sin(45°) gives about 0.71.
    return std::sin(t * float(M_PI) / 2);
}

} // namespace engine
