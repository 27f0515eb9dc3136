#include "engine/scene/TransitionFade.h"

#include "engine/base/Timing.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {

namespace {

// Works out the drawing order of the node and everything under it, as its first draw would.
void orderForDrawing(const Node& node)
{
    for (const Node* child : node.getSortedChildren())
        orderForDrawing(*child);
}

} // namespace

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B color)
{
    if (!incoming)
        return nullptr;
    auto* transition = new TransitionFade();
    if (!autoreleased(transition, transition->init()))
        return nullptr;
    transition->m_duration = std::max(duration, 0.0f);
    transition->m_in = incoming;
    transition->m_color = color;
    incoming->retain();
    return transition;
}

TransitionFade::~TransitionFade()
{
    if (m_out)
        m_out->release();
    if (m_in)
        m_in->release();
}

void TransitionFade::start(Scene* outgoing)
{
    m_out = outgoing;
    if (m_out) {
        m_out->retain();
        m_out->onExitTransitionDidStart();
    }
    onEnter();
    m_in->onEnter();
    // The incoming scene is first drawn halfway through: its order is worked out on this, its first frame.
    orderForDrawing(*m_in);
    scheduleUpdate();
}

void TransitionFade::update(float dt)
{
    m_elapsed += dt;
    if (hasReached(m_elapsed, m_duration))
        finish();
}

void TransitionFade::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    unscheduleUpdate();
    if (m_out) {
        m_out->onExit();
        m_out->cleanup();
        // Code of the outgoing scene may be what replaced this transition: release at the frame's end.
        m_out->autorelease();
        m_out = nullptr;
    }
    onExit();
    Scene* incoming = m_in;
    Director::getInstance()->finishTransition(incoming);
    incoming->onEnterTransitionDidFinish();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    const float half = m_duration / 2;
    const bool firstHalf = !hasReached(m_elapsed, half) && m_out;
    Scene* shown = firstHalf ? m_out : m_in;
    if (shown)
        shown->visit(renderer, parentTransform);
    // Black rises to full over the first half and falls away over the second.
    const float t = half > 0 ? std::clamp(float(m_elapsed / half), 0.0f, 2.0f) : 2.0f;
    const float cover = t <= 1 ? t : 2 - t;
    const Size win = Director::getInstance()->getWinSize();
    const Color4B c(m_color, uint8_t(cover * 255 + 0.5f));
    const Vertex quad[4] = {{parentTransform.apply(Vec2(0, 0)), 0, 0, c},
                            {parentTransform.apply(Vec2(win.width, 0)), 0, 0, c},
                            {parentTransform.apply(Vec2(0, win.height)), 0, 0, c},
                            {parentTransform.apply(Vec2(win.width, win.height)), 0, 0, c}};
    renderer.drawQuad(nullptr, quad, BlendMode::Alpha);
}

} // namespace engine
