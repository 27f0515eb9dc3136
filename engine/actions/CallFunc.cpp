/*
 * Stores one of two callback forms and invokes it from update, ignoring the progress value.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback)
{
    auto* action = new CallFunc();
    action->m_call = std::move(callback);
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(std::function<void(Node*)> callback)
{
    auto* action = new CallFunc();
    action->m_callWithNode = std::move(callback);
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const
{
    return m_call ? create(m_call) : create(m_callWithNode);
}

void CallFunc::update(float)
{
    // Calling an empty std::function would throw, so an action created with one does nothing.
    if (m_call)
        m_call();
    else if (m_callWithNode)
        m_callWithNode(m_target);
}

} // namespace engine
