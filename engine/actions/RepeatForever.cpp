/*
 * Loops one retained inner action by adding up raw frame time instead of following a progress
 * value. Each round that is reached gets a full update, a stop and a restart, and the time left
 * over carries into the next.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Log.h"
#include "engine/base/Timing.h"

#include <algorithm>

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->m_inner = action;
    action->retain();
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever()
{
    m_inner->release();
}

RepeatForever* RepeatForever::clone() const
{
    return create(m_inner->clone());
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_roundElapsed = 0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    m_inner->stop();
    Action::stop();
}

bool RepeatForever::finishRound()
{
    m_inner->update(1);
    if (!m_target)
        return false;
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    return true;
}

void RepeatForever::step(float dt)
{
    const float roundDuration = m_inner->getDuration();
    // A zero duration would keep the loop below from ending, as subtracting it makes no headway.
    if (roundDuration <= 0) {
        finishRound();
        return;
    }
    m_roundElapsed += dt;
    while (hasReached(m_roundElapsed, roundDuration)) {
        if (!finishRound())
            return;
        // With rounds of 1 s, 0.9 s elapsed and a step of 0.3 s, one round finishes and the next
        // is updated at 0.2.
        m_roundElapsed -= roundDuration;
    }
    m_inner->update(float(std::max(0.0, m_roundElapsed) / roundDuration));
}

} // namespace engine
