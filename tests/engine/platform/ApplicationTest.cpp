/*
 * Checks that an application registers itself as the current one while it exists, and that
 * platform codes keep their numbers.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct QuietApplication : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

} // namespace

TEST(ApplicationTest, TheNewestApplicationIsCurrentAndReportsItsPlatformCode)
{
    {
        // The inner scope destroys the application before the last check, which expects no current
        // instance.
        QuietApplication app;
        EXPECT_EQ(Application::getInstance(), &app);
        // The game and the host compare these numbers, so they are fixed.
        const struct {
            Platform platform;
            int code;
        } cases[] = {{Platform::Android, 3}, {Platform::IPhone, 4}, {Platform::IPad, 5}};
        // Android is the platform before any is set, so this comes ahead of the loop.
        EXPECT_EQ(app.getTargetPlatform(), Platform::Android);
        for (const auto& c : cases) {
            app.setTargetPlatform(c.platform);
            EXPECT_EQ(int(Application::getInstance()->getTargetPlatform()), c.code);
        }
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}
