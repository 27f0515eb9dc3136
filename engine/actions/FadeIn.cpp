/*
 * Sets up the inherited fade to end at 255, from whatever opacity the node starts with.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration)
{
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->m_end = 255;
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const
{
    return create(m_duration);
}

} // namespace engine
