#pragma once

#include "engine/platform/Application.h"

// The game's one application object: sets up the view, the search paths and the preloads when the
// engine has launched, runs the title screen, and pauses or resumes everything as the app leaves and
// comes back. It holds no state of its own.
class GameApplication : public engine::Application
{
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
