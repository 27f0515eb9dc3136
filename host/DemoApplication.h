#pragma once

#include "engine/platform/Application.h"
#include "host/SummaryProvider.h"

#include <cstdint>

// The desktop's application until the game's own exists: shows the demo scene on the game's
// 320-point-wide design at content scale 2 with the game's resource folders, and reports no game in the
// summary.
class DemoApplication : public engine::Application, public SummaryProvider {
public:
    explicit DemoApplication(uint32_t seed) : m_seed(seed) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    uint32_t m_seed;
};
