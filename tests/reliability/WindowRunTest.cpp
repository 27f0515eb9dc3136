// The game in a window on a virtual X server (Xvfb) ends its frames with status 0: in the sanitizer
// build that means no report, the leak check at exit included.
#include "GameSession.h"
#include "ProgramRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An X server of the test's own, on the first free display; Xvfb names it once it takes connections.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            ::execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "800x1000x24", "-nolisten", "tcp",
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

} // namespace
