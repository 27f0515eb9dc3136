#pragma once

namespace engine {

enum class Platform { Android = 3, IPhone = 4, IPad = 5 };

// The game's application object: the platform calls its three lifecycle hooks. Constructing one makes it
// the current application.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();
    // The current application's platform; Android while none exists (tests that build screens alone).
    static Platform currentPlatform();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    Platform getTargetPlatform() const { return m_platform; }
    // The desktop build may pose as another platform to show its layouts.
    void setTargetPlatform(Platform platform) { m_platform = platform; }

private:
    Platform m_platform = Platform::Android;
};

} // namespace engine
