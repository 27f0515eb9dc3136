#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/View.h"

#include <gtest/gtest.h>

using namespace engine;
using Type = PlatformEvent::Type;

namespace {

// A window on SDL's dummy video driver, fed with made-up device events.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_view.setDesignResolutionSize(320, 480);
        m_window = SdlWindow::create(m_view);
        ASSERT_NE(m_window, nullptr);
        m_renderer = SdlRenderer::createForWindow(m_window->getSdlWindow(), m_view.getFrameSize());
        ASSERT_NE(m_renderer, nullptr);
        m_window->pollEvents(); // what the window reported about itself when it opened
    }

    void TearDown() override
    {
        m_renderer.reset();
        m_window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A mouse event at the frame pixel (x, y), given in window coordinates as the device reports it.
    void mouse(Uint32 type, float frameX, float frameY, Uint8 button = SDL_BUTTON_LEFT)
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window->getSdlWindow(), &w, &h);
        const float fit = std::min(w / 640.0f, h / 960.0f);
        const int x = int(std::lround((w - 640 * fit) / 2 + frameX * fit));
        const int y = int(std::lround((h - 960 * fit) / 2 + frameY * fit));
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(m_window->getSdlWindow());
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(m_window->getSdlWindow());
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    void key(SDL_Keycode code, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }

    void window(SDL_WindowEventID id)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        e.window.windowID = SDL_GetWindowID(m_window->getSdlWindow());
        SDL_PushEvent(&e);
    }

    View m_view{"test", Size(640, 960)};
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<SdlRenderer> m_renderer;
};

TEST_F(SdlWindowTest, TheMouseIsOneFingerInDesignPoints)
{
    mouse(SDL_MOUSEMOTION, 10, 10); // no finger down: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 100, 160);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 160, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEMOTION, 320, 480);
    mouse(SDL_MOUSEBUTTONUP, 640, 960);
    const std::vector<PlatformEvent> events = m_window->pollEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::TouchDown);
    EXPECT_EQ(events[1].type, Type::TouchMove);
    EXPECT_EQ(events[2].type, Type::TouchUp);
    // Window pixels are rounded, so allow a window pixel's worth of design points.
    const Vec2 expected[] = {{50, 400}, {160, 240}, {320, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(events[i].position.x, expected[i].x, 1.5f) << i;
        EXPECT_NEAR(events[i].position.y, expected[i].y, 1.5f) << i;
    }
}

TEST_F(SdlWindowTest, KeysFocusAndClosing)
{
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    key(SDLK_a); // a phone has no other key
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED); // already in the background
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_CLOSE);
    std::vector<Type> types;
    for (const PlatformEvent& e : m_window->pollEvents())
        types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<Type>{Type::BackKey, Type::BackKey, Type::Background, Type::Foreground, Type::Quit}));
}

TEST_F(SdlWindowTest, ABackKeyHeldWhenFocusArrivesCountsOnlyOncePressedAgain)
{
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    key(SDLK_ESCAPE);                    // held while the player came back: SDL reports it at once
    key(SDLK_ESCAPE, SDL_KEYDOWN, 1);    // and its repeats
    key(SDLK_ESCAPE, SDL_KEYUP);
    key(SDLK_ESCAPE);                    // pressed while focused
    std::vector<Type> types;
    for (const PlatformEvent& e : m_window->pollEvents())
        types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<Type>{Type::Background, Type::Foreground, Type::BackKey}));
}

} // namespace
