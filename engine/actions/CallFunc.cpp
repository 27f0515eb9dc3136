#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback)
{
    if (!callback)
        return create(std::function<void(Node*)>());
    return create([callback = std::move(callback)](Node*) { callback(); });
}

CallFunc* CallFunc::create(std::function<void(Node*)> callback)
{
    auto* action = new CallFunc();
    action->m_callback = std::move(callback);
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const
{
    return create(m_callback);
}

void CallFunc::update(float)
{
    if (m_callback)
        m_callback(m_target);
}

} // namespace engine
