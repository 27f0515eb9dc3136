/*
 * Keeps one unowned pointer to the application constructed last, which the static getters read.
 */
#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* s_current = nullptr;
}

Application::Application()
{
    s_current = this;
}

Application::~Application()
{
    // An older application destroyed after a newer one is made must not clear the newer one's
    // pointer.
    if (s_current == this)
        s_current = nullptr;
}

Application* Application::getInstance()
{
    return s_current;
}

Platform Application::currentPlatform()
{
    return s_current ? s_current->getTargetPlatform() : Platform::Android;
}

} // namespace engine
