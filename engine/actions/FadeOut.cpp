/*
 * Sets up the inherited fade to end at 0, from whatever opacity the node starts with.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration)
{
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->m_end = 0;
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const
{
    return create(m_duration);
}

} // namespace engine
