// The game in a window on a virtual X server (Xvfb) ends its frames with status 0: in the sanitizer
// build that means no report, the leak check at exit included.
#include "GameSession.h"
#include "ProgramRun.h"
#include "TempFolder.h"
#include "engine/base/Rect.h"
#include "engine/platform/SdlRenderer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An X server of the test's own, on the first free display; Xvfb names it once it takes connections.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const char* screen = "800x1000x24")
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            ::execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        char digits[16] = {};
        ssize_t got = 0;
        for (ssize_t n; got < ssize_t(sizeof digits) - 1 && (n = ::read(ends[0], digits + got, 1)) > 0; got += n)
            if (digits[got] == '\n')
                break;
        ::close(ends[0]);
        if (got > 0 && digits[0] >= '0' && digits[0] <= '9')
            m_name = ":" + std::string(digits, size_t(got));
    }
    ~VirtualDisplay()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    static constexpr const char* kXvfb = "/usr/bin/Xvfb";
    const std::string& name() const { return m_name; } // "" when no server started

private:
    pid_t m_pid = -1;
    std::string m_name;
};

TEST(WindowRunTest, AWindowRunOnAVirtualDisplayEndsCleanly)
{
    if (!fs::exists(VirtualDisplay::kXvfb))
        GTEST_SKIP() << "no " << VirtualDisplay::kXvfb << " (Debian's xvfb) on this machine";
    const VirtualDisplay display;
    ASSERT_NE(display.name(), "") << "Xvfb did not start";
    const TempFolder temp(fs::temp_directory_path());
    // Without the test binaries' headless drivers: the window shows its frames through the X server, as on a
    // player's desktop.
    const ProgramRun run = ProgramRun::run(
        {"/usr/bin/env", "-u", "SDL_VIDEODRIVER", "-u", "SDL_RENDER_DRIVER", "-u", "SDL_FRAMEBUFFER_ACCELERATION",
         "DISPLAY=" + display.name(), SKANDOR_EXECUTABLE, "--frames", "30", "--frame-size", "320x480", "--data-dir",
         temp.path() + "/data"},
        temp.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(GameSession::sanitizerReport(run.errors), "") << run.errors;
    EXPECT_EQ(run.errors.find("no display"), std::string::npos) << "it ran in a window: " << run.errors;
}

// On a display of 16-bit colour the window's surface is RGB565: the frame is converted into it, its
// colours kept to that depth's precision, rather than the window failing.
TEST(WindowRunTest, ASixteenBitDisplayShowsTheFrameConverted)
{
    if (!fs::exists(VirtualDisplay::kXvfb))
        GTEST_SKIP() << "no " << VirtualDisplay::kXvfb << " (Debian's xvfb) on this machine";
    const VirtualDisplay display("800x1000x16");
    ASSERT_NE(display.name(), "") << "Xvfb did not start";
    const char* before = std::getenv("DISPLAY");
    const std::string kept = before ? before : "";
    ::setenv("DISPLAY", display.name().c_str(), 1);
    ASSERT_EQ(SDL_VideoInit("x11"), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("converted", 0, 0, 64, 32, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = engine::SdlRenderer::createForWindow(window, engine::Size(64, 32));
        ASSERT_NE(renderer, nullptr);
        const engine::Color4B left(255, 128, 0, 255), right(0, 64, 192, 255);
        renderer->beginFrame(32, 16);
        for (const auto& [x, c] : {std::pair(0.0f, left), std::pair(16.0f, right)}) {
            const engine::Vertex v[4] = {{engine::Vec2(x, 0), 0, 1, c},
                                         {engine::Vec2(x + 16, 0), 1, 1, c},
                                         {engine::Vec2(x, 16), 0, 0, c},
                                         {engine::Vec2(x + 16, 16), 1, 0, c}};
            renderer->drawQuad(nullptr, v, engine::BlendMode::Alpha);
        }
        renderer->endFrame();
        renderer->present();
        const SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr) << SDL_GetError();
        EXPECT_EQ(shown->format->format, Uint32(SDL_PIXELFORMAT_RGB565))
            << SDL_GetPixelFormatName(shown->format->format);
        for (const auto& [x, c] : {std::pair(16, left), std::pair(48, right)}) {
            Uint32 pixel = 0;
            std::memcpy(&pixel,
                        static_cast<const uint8_t*>(shown->pixels) + 16 * shown->pitch +
                            x * shown->format->BytesPerPixel,
                        shown->format->BytesPerPixel);
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(pixel, shown->format, &r, &g, &b);
            EXPECT_NEAR(r, c.r, 8) << x;
            EXPECT_NEAR(g, c.g, 4) << x;
            EXPECT_NEAR(b, c.b, 8) << x;
        }
    }
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
    if (before)
        ::setenv("DISPLAY", kept.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

} // namespace
