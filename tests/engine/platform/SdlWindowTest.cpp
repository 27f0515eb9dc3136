#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/View.h"

#include <gtest/gtest.h>

#include <cstring>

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

// Resized to another shape, the window takes its new surface, shows the frame letterboxed in it, and a
// press lands on the frame point shown under it.
TEST_F(SdlWindowTest, AResizedWindowShowsTheFrameLetterboxedAndTakesPressesWhereItShowsThem)
{
    SDL_Window* window = m_window->getSdlWindow();
    SDL_SetWindowSize(window, 600, 400);
    m_window->pollEvents();
    // The left half of the frame red, the right half blue.
    m_renderer->beginFrame(320, 480);
    for (const auto& [x, c] : {std::pair(0.0f, Color4B(255, 0, 0, 255)), std::pair(160.0f, Color4B(0, 0, 255, 255))}) {
        const Vertex v[4] = {
            {Vec2(x, 0), 0, 1, c}, {Vec2(x + 160, 0), 1, 1, c}, {Vec2(x, 480), 0, 0, c}, {Vec2(x + 160, 480), 1, 0, c}};
        m_renderer->drawQuad(nullptr, v, BlendMode::Alpha);
    }
    m_renderer->endFrame();
    m_renderer->present();
    const SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr) << SDL_GetError();
    ASSERT_EQ(shown->w, 600);
    ASSERT_EQ(shown->h, 400);
    const auto colourAt = [shown](int x, int y) {
        Uint32 pixel = 0;
        std::memcpy(&pixel, static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, shown->format, &r, &g, &b);
        return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    };
    // 640 × 960 in 600 × 400: 267 × 400 from x = 166.
    const struct {
        int x;
        uint32_t colour;
        float designX; // of a press there
    } cases[] = {{20, 0x000000, -175},    {165, 0x000000, -1.2f},  {167, 0xff0000, 1.2f},  {298, 0xff0000, 158.2f},
                 {301, 0x0000ff, 161.8f}, {432, 0x0000ff, 318.8f}, {580, 0x000000, 496.2f}};
    for (const auto& c : cases) {
        EXPECT_EQ(colourAt(c.x, 200), c.colour) << c.x;
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = c.x;
            e.button.y = 100;
            SDL_PushEvent(&e);
        }
        const std::vector<PlatformEvent> events = m_window->pollEvents();
        ASSERT_EQ(events.size(), 2u) << c.x;
        EXPECT_NEAR(events[0].position.x, c.designX, 0.1f) << c.x;
        EXPECT_NEAR(events[0].position.y, 360, 0.1f) << c.x;
    }
}

// Each frame sends only the frame's place; the bars are drawn again once the window is exposed (its
// pixels on screen lost under another window).
TEST_F(SdlWindowTest, AnExposedWindowGetsItsBarsAgain)
{
    SDL_SetWindowSize(m_window->getSdlWindow(), 600, 400);
    m_window->pollEvents();
    const auto present = [this] {
        m_renderer->beginFrame(320, 480);
        m_renderer->endFrame();
        m_renderer->present();
    };
    present();
    SDL_Surface* shown = SDL_GetWindowSurface(m_window->getSdlWindow());
    ASSERT_NE(shown, nullptr) << SDL_GetError();
    const auto bar = [shown] { return static_cast<const Uint32*>(shown->pixels)[0]; };
    const Uint32 black = SDL_MapRGB(shown->format, 0, 0, 0), white = SDL_MapRGB(shown->format, 255, 255, 255);
    ASSERT_EQ(bar(), black);
    static_cast<Uint32*>(shown->pixels)[0] = white; // what the desktop left there
    present();
    EXPECT_EQ(bar(), white) << "the bars are drawn only when they change";
    window(SDL_WINDOWEVENT_EXPOSED);
    m_window->pollEvents();
    present();
    EXPECT_EQ(bar(), black);
}

TEST_F(SdlWindowTest, KeysFocusAndClosing)
{
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    key(SDLK_a); // no meaning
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

TEST_F(SdlWindowTest, KeysAreThePlayersButtons)
{
    const struct {
        SDL_Keycode key;
        PlayerButton button;
    } cases[] = {{SDLK_UP, PlayerButton::Primary},     {SDLK_DOWN, PlayerButton::Secondary},
                 {SDLK_p, PlayerButton::Pause},        {SDLK_RETURN, PlayerButton::Confirm},
                 {SDLK_KP_ENTER, PlayerButton::Confirm}, {SDLK_SPACE, PlayerButton::Confirm}};
    for (const auto& c : cases) {
        key(c.key);
        key(c.key, SDL_KEYDOWN, 1); // the desktop's repeat presses nothing more
        key(c.key, SDL_KEYUP);
        EXPECT_EQ(m_window->pollEvents(), (std::vector<PlatformEvent>{{Type::ButtonDown, {}, c.button},
                                                                       {Type::ButtonUp, {}, c.button}}))
            << SDL_GetKeyName(c.key);
    }
}

// SDL's virtual game pad stands in for one plugged in: A, X and Start are buttons, B is the back key.
TEST_F(SdlWindowTest, AGamePadsButtonsPlayToo)
{
    // The dummy driver's window never has focus, and SDL drops a pad's events without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    m_window->pollEvents(); // the pad arrives
    const auto pressAndRelease = [pad](SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
        SDL_JoystickUpdate();
    };
    pressAndRelease(SDL_CONTROLLER_BUTTON_A);
    pressAndRelease(SDL_CONTROLLER_BUTTON_X);
    pressAndRelease(SDL_CONTROLLER_BUTTON_START);
    pressAndRelease(SDL_CONTROLLER_BUTTON_B);
    pressAndRelease(SDL_CONTROLLER_BUTTON_Y); // no meaning
    EXPECT_EQ(m_window->pollEvents(), (std::vector<PlatformEvent>{
                                          {Type::ButtonDown, {}, PlayerButton::Primary},
                                          {Type::ButtonUp, {}, PlayerButton::Primary},
                                          {Type::ButtonDown, {}, PlayerButton::Secondary},
                                          {Type::ButtonUp, {}, PlayerButton::Secondary},
                                          {Type::ButtonDown, {}, PlayerButton::Pause},
                                          {Type::ButtonUp, {}, PlayerButton::Pause},
                                          {Type::BackKey, {}},
                                      }));
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

} // namespace

namespace {

// The window keeps the frame's shape and never grows past it.
TEST(SdlWindowFitTest, TheLargestSizeOfTheFramesShapeThatFits)
{
    const struct {
        Size frame, room, expected;
    } cases[] = {
        {{640, 960}, {1280, 999}, {640, 960}},   // fits: the frame's own size
        {{640, 960}, {1920, 2000}, {640, 960}},  // more room: no bigger
        {{768, 1136}, {1278, 999}, {675, 999}},  // too tall: height decides
        {{640, 960}, {400, 900}, {400, 600}},    // too wide: width decides
    };
    for (const auto& c : cases) {
        const Size fit = SdlWindow::fitWithin(c.frame, c.room);
        EXPECT_EQ(fit.width, c.expected.width) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(fit.height, c.expected.height) << c.frame.width << "x" << c.frame.height;
    }
}

} // namespace
