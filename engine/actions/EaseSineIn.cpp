/*
 * Wraps an interval action with a sine curve that lags behind linear progress.
 */
#include "engine/actions/EaseSineIn.h"

#include <cmath>

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action)
{
    auto* eased = new EaseSineIn();
    return autoreleased(eased, eased->initWithAction(action, "EaseSineIn"));
}

EaseSineIn* EaseSineIn::clone() const
{
    return create(m_inner->clone());
}

float EaseSineIn::ease(float t) const
{
    // Halfway through, 1 - cos(45°) gives about 0.29.
    return 1 - std::cos(t * float(M_PI) / 2);
}

} // namespace engine
