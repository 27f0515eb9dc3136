#include "host/Launcher.h"

#include "Classes/GameApplication.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Screens/Screen.h"
#include "Classes/Utils/GameClock.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/QuietStderr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HeadlessDrivers.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "host/Autoplay.h"
#include "host/FrameProbe.h"
#include "host/GameSummary.h"
#include "host/HeadlessFallback.h"
#include "host/LaunchOptions.h"
#include "host/PlayerButtons.h"
#include "host/QuitRequest.h"
#include "host/Replay.h"
#include "host/RunHistory.h"
#include "host/Summary.h"
#include "jni/NativeStart.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kMouseFinger = 0;

void deliver(const engine::PlatformEvent& event, engine::Application& app)
{
    using Type = engine::PlatformEvent::Type;
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* input = director->getEventDispatcher();
    switch (event.type) {
    case Type::TouchDown:
        input->dispatchTouchBegan(kMouseFinger, event.position);
        break;
    case Type::TouchMove:
        input->dispatchTouchMoved(kMouseFinger, event.position);
        break;
    case Type::TouchUp:
        input->dispatchTouchEnded(kMouseFinger, event.position);
        break;
    case Type::BackKey:
        input->dispatchKey(engine::KeyCode::Back, true);
        input->dispatchKey(engine::KeyCode::Back, false);
        break;
    case Type::ButtonDown:
    case Type::ButtonUp:
        break; // pressed as touches on the screen's buttons before they get here
    case Type::Background:
        app.applicationDidEnterBackground();
        // A phone may end a backgrounded game without warning: keep what the player changed.
        engine::SettingsStore::getInstance()->flushIfDirty();
        break;
    case Type::Foreground:
        app.applicationWillEnterForeground();
        break;
    case Type::Quit:
        director->end();
        break;
    }
}

// One run of the game: the device, the loop and what it leaves behind (screenshots, replay, summary).
class Session {
public:
    explicit Session(const LaunchOptions& options)
        : m_options(options),
          m_view("Skandor", options.frameSize)
    {
        // The session's seed stands in for the clock that seeds each run, so the same options replay
        // the same session. A recording always has one, the current time unless one was given, so that
        // its replay plays the same session too.
        m_events.reserve(16); // a frame's touches, keys and switches: a busy frame then allocates nothing
        if (!options.seed && !options.recordFile.empty())
            m_seed = uint32_t(std::time(nullptr));
        if (m_seed)
            GameClock::startAt(time_t(*m_seed));
        else
            GameClock::useRealClock();
        NativeInterface::clearRecordedCalls(); // the summary lists this session's requests only
    }

    int run()
    {
        if (std::optional<int> status = start())
            return *status;
        while (step()) {
        }
        return finish();
    }

    // Everything before the first frame; a status when the session ends there.
    std::optional<int> start()
    {
        if (int status = openInputs())
            return status;
        if (int status = openDevice())
            return status;
        if (m_fallback)
            startFallback();

        if (!m_dataDir.empty())
            engine::SettingsStore::getInstance()->setPath(m_dataDir + "/settings.xml");
        engine::Director* director = engine::Director::getInstance();
        director->setView(&m_view);
        director->setRenderer(m_renderer.get());
        {
            engine::QuietStderr quiet; // so do the sound servers and ALSA, the more so without a sound card
            engine::AudioEngine::getInstance()->init(m_headless);
        }
        m_app.setTargetPlatform(m_options.platform);
        m_started = m_app.applicationDidFinishLaunching();
        if (!m_started)
            std::cerr << "skandor: the game did not start\n";
        m_frequency = SDL_GetPerformanceFrequency();
        m_due = SDL_GetPerformanceCounter();
        return std::nullopt;
    }

    // What the session leaves behind, and its exit status.
    int finish()
    {
        engine::Director* director = engine::Director::getInstance();
        const bool ok = writeOutputs() && m_started;
        engine::SettingsStore::getInstance()->flushIfDirty();
        engine::AudioEngine::getInstance()->end();
        director->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        director->setRenderer(nullptr);
        director->setView(nullptr);
        m_renderer.reset();
        m_window.reset();
        SDL_Quit();
        return ok ? 0 : 1;
    }

private:
    int openInputs()
    {
        if (!m_options.replayError.empty()) {
            std::cerr << "skandor: --replay: " << m_options.replayError << '\n';
            return 2;
        }
        m_replay = m_options.replay;
        if (!m_options.recordFile.empty()) {
            m_record.open(m_options.recordFile);
            if (!m_record) {
                std::cerr << "skandor: --record: cannot write " << m_options.recordFile << '\n';
                return 2;
            }
            m_record << "# A session of the game, recorded: `skandor --headless --replay FILE` plays it again.\n";
            Replay::writeOptions(m_record, m_options.toRecord(*m_seed));
        }
        return 0;
    }

    int openDevice()
    {
        m_headless = m_options.headless;
        if (!m_headless) {
            std::string why;
            {
                engine::QuietStderr quiet; // the display's client libraries chatter as they start
                if (engine::SdlWindow::openDisplay("skandor", why))
                    m_window = engine::SdlWindow::create(m_view);
                if (m_window)
                    m_renderer = engine::SdlRenderer::createForWindow(m_window->getSdlWindow(), m_options.frameSize);
            }
            if (m_renderer)
                m_window->fitToScreen();
            if (!m_renderer) {
                if (why.empty())
                    why = SDL_GetError();
                std::cerr << "skandor: no display to show a window on (" << why << "); playing headless instead, ";
                if (m_frameLimit)
                    std::cerr << *m_frameLimit << " frames\n";
                else if (m_options.replayFile.empty())
                    std::cerr << "the built-in player to the result of its first run\n";
                else
                    std::cerr << "the replay\n";
                m_window.reset();
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
                m_headless = m_fallback = true;
            }
        }
        if (m_headless) {
            engine::useHeadlessDrivers(); // and no attempt at a sound device
            m_renderer = engine::SdlRenderer::createOffscreen(m_options.frameSize);
        }
        if (!m_renderer) {
            std::cerr << "skandor: cannot create a renderer: " << SDL_GetError() << '\n';
            return 1;
        }
        return 0;
    }

    // The built-in player to its first result, unless the player gave their own length or input.
    void startFallback()
    {
        if (!m_frameLimit) {
            m_frameLimit = HeadlessFallback::kFramesAtMost;
            m_untilResult = m_options.replayFile.empty();
        }
        std::string why;
        if (m_options.replayFile.empty()) {
            m_autoplaying = true;
            if (!m_seed) {
                m_seed = HeadlessFallback::kSeed;
                GameClock::startAt(time_t(*m_seed));
            }
            if (m_dataDir.empty()) {
                m_dataDir = HeadlessFallback::freshDataFolder(why);
                if (m_dataDir.empty())
                    std::cerr << "skandor: the built-in player's data folder: " << why << "; it plays on the usual one\n";
            }
        }
        if (!m_pictures.preparePictures(why)) {
            std::cerr << "skandor: the headless run's pictures: " << why << '\n';
            m_outputFailed = true;
        }
    }

public:
    // The summary as --summary writes it, of the session so far.
    std::string summaryText() const { return Summary::make(m_frames, m_summary, m_runs).dump(2) + "\n"; }

    // Whether a window frame is due: a page's browser calls at its own rate, which may be above 60 Hz.
    bool isFrameDue() const { return !m_window || SDL_GetPerformanceCounter() + m_frequency / 240 >= m_due; }

    // One frame of the session; false once it is over.
    bool step()
    {
        engine::Director* director = engine::Director::getInstance();
        if (!m_started || (m_frameLimit && m_tick >= *m_frameLimit))
            return false;
        const unsigned tick = m_tick++;
        {
            std::vector<engine::PlatformEvent>& events = m_events; // kept between frames
            events.clear();
            m_replay.takeEventsAt(tick, events);
            if (m_window)
                for (const engine::PlatformEvent& e : m_buttons.touchesFor(m_window->pollEvents()))
                    events.push_back(e);
            if (QuitRequest::take())
                events.push_back({engine::PlatformEvent::Type::Quit, {}});
            if (m_autoplaying)
                for (const engine::PlatformEvent& e : m_autoplay.nextTouches())
                    events.push_back(e);
            for (const engine::PlatformEvent& e : events) {
                if (m_record.is_open())
                    Replay::writeLine(m_record, tick, e);
                deliver(e, m_app);
            }
            if (!events.empty() && m_record.is_open())
                m_record.flush();
            if (director->isEndRequested()) {
                // The game's own end (the back key) is in the recording; a quit from outside is not.
                m_gameEnded = std::none_of(events.begin(), events.end(), [](const engine::PlatformEvent& e) {
                    return e.type == engine::PlatformEvent::Type::Quit;
                });
                return false;
            }

            // Headless, every frame's draw pass runs, but only the frames that are saved get pixels.
            const bool saved = m_fallback || std::any_of(m_options.screenshots.begin(), m_options.screenshots.end(),
                                                         [tick](const auto& shot) { return shot.frame == tick; });
            if (m_headless)
                m_renderer->setRasterizing(saved);
            director->mainLoop(kStep); // nothing while the animation is stopped
            // Stopped, the screen keeps what the game showed as it went to the background (its pause
            // screen, opened just then): draw that once for the window, and for every frame saved.
            const bool wentToBackground = std::any_of(events.begin(), events.end(), [](const engine::PlatformEvent& e) {
                return e.type == engine::PlatformEvent::Type::Background;
            });
            if (!director->isAnimating() && (saved || wentToBackground))
                director->drawScene();
            m_frames = tick + 1;
            m_runs.afterFrame();
            takeScreenshots(tick);
            if (m_untilResult &&
                m_pictures.resultShownLongEnough(screenOf(Summary::shownScene()).kind == ScreenKind::Result)) {
                m_untilResult = false;
                return false;
            }
            // The game may also ask to quit from its own step (an action or an update).
            if (director->isEndRequested()) {
                m_gameEnded = true;
                return false;
            }
            if (m_window) {
                m_renderer->present();
                // The window's surface has no vsync: the game steps 1/60 s per frame, so sleep to the
                // frame's deadline (in a page the browser's next frame comes back, skipped while not due).
                m_due += m_frequency / 60;
                const Uint64 now = SDL_GetPerformanceCounter();
#ifndef __EMSCRIPTEN__
                if (now < m_due)
                    SDL_Delay(Uint32((m_due - now) * 1000 / m_frequency));
#endif
                if (now > m_due && now - m_due > m_frequency / 10)
                    m_due = now; // fell far behind (a dragged window): do not race to catch up
            }
            if (m_probe.isListening())
                m_probe.frameEnded(tick, m_summary.screenName(Summary::shownScene()), Summary::isFading());
        }
        return true;
    }

private:
    void takeScreenshots(unsigned tick)
    {
        for (const LaunchOptions::Screenshot& shot : m_options.screenshots) {
            if (shot.frame != tick)
                continue;
            if (m_renderer->saveFrame(shot.path))
                continue;
            std::cerr << "skandor: --screenshot: cannot save frame " << tick << " as " << shot.path << '\n';
            m_outputFailed = true;
        }
        if (m_fallback && !m_pictures.afterFrame(tick, *m_renderer))
            m_outputFailed = true;
    }

    bool writeOutputs()
    {
        if (m_untilResult && m_frameLimit && m_frames == *m_frameLimit)
            std::cerr << "skandor: the built-in player's first run had not reached its result after " << m_frames
                      << " frames; the headless run stops there\n";
        if (m_fallback && !m_pictures.atEnd(m_frames, *m_renderer))
            m_outputFailed = true;
        for (const LaunchOptions::Screenshot& shot : m_options.screenshots) {
            if (shot.frame >= m_frames) {
                std::cerr << "skandor: --screenshot: frame " << shot.frame << " was never drawn (the run ended after "
                          << m_frames << " frames)\n";
                m_outputFailed = true;
            }
        }
        if (m_record.is_open()) {
            // The replay stops where the session did: by itself where the game ended it.
            if (!m_gameEnded)
                Replay::writeOptions(m_record, {"--frames", std::to_string(m_frames)});
            m_record.close();
            if (!m_record) {
                std::cerr << "skandor: --record: cannot finish " << m_options.recordFile << '\n';
                m_outputFailed = true;
            }
        }
        if (!m_options.summaryPath.empty()) {
            const std::string text = summaryText();
            if (m_options.summaryPath == "-") {
                std::cout << text << std::flush;
            } else {
                std::ofstream out(m_options.summaryPath);
                out << text;
                out.close();
                if (!out) {
                    std::cerr << "skandor: --summary: cannot write " << m_options.summaryPath << '\n';
                    m_outputFailed = true;
                }
            }
        }
        return !m_outputFailed;
    }

    const LaunchOptions& m_options;
    std::optional<uint32_t> m_seed = m_options.seed;
    engine::View m_view;
    GameApplication m_app;
    GameSummary m_summary;
    FrameProbe m_probe;
    RunHistory m_runs;
    Autoplay m_autoplay;
    PlayerButtons m_buttons;
    bool m_autoplaying = m_options.autoplay;
    std::string m_dataDir = m_options.dataDir;
    Replay m_replay;
    std::vector<engine::PlatformEvent> m_events; // this frame's input
    std::ofstream m_record;
    std::optional<unsigned> m_frameLimit = m_options.frames;
    bool m_headless = false;
    bool m_fallback = false; // a window run on a machine without a display
    bool m_untilResult = false; // the fallback's demo, until its first result has been shown
    HeadlessFallback m_pictures;
    std::unique_ptr<engine::SdlWindow> m_window;
    std::unique_ptr<engine::SdlRenderer> m_renderer;
    unsigned m_frames = 0;
    unsigned m_tick = 0;
    bool m_started = false;
    Uint64 m_frequency = 1;
    Uint64 m_due = 0; // when the next window frame is due, in performance counter units
    bool m_gameEnded = false; // the game asked to end, rather than the frame limit or a quit
    bool m_outputFailed = false;
};

} // namespace

#ifdef __EMSCRIPTEN__
namespace {

// A session in a page outlives the call that starts it: the browser steps it once an animation frame.
struct PageSession {
    LaunchOptions options;
    std::unique_ptr<Host> host;
    std::unique_ptr<Session> session;
    bool wasVerbose = false;
};
PageSession* s_page = nullptr;

void endPageSession(int status)
{
    emscripten_cancel_main_loop();
    NativeInterface::setHost(nullptr);
    engine::setVerbose(s_page->wasVerbose);
    delete s_page;
    s_page = nullptr;
    emscripten_force_exit(status); // the page hears of it (Module.onExit)
}

void stepPage(void*)
{
    if (s_page->session->isFrameDue() && !s_page->session->step())
        endPageSession(s_page->session->finish());
}

} // namespace

// The page runs one frame at once as it goes to the background: the browser stops its frames then.
extern "C" EMSCRIPTEN_KEEPALIVE void skandor_step_now()
{
    if (s_page && !s_page->session->step())
        endPageSession(s_page->session->finish());
}

// The running session's summary, for the page's console and its tests: Module.summary().
extern "C" EMSCRIPTEN_KEEPALIVE const char* skandor_summary()
{
    static std::string text;
    text = s_page ? s_page->session->summaryText() : std::string();
    return text.c_str();
}

int runLauncherInPage(int argc, char** argv, HostMaker makeHost)
{
    auto page = std::make_unique<PageSession>();
    if (std::optional<int> status = page->options.parse(argc, argv))
        return *status;
    if (page->options.headless) // no frames to wait for
        return runLauncher(argc, argv, makeHost);
    page->wasVerbose = engine::isVerbose();
    engine::setVerbose(page->options.verbose);
    startNativeGame();
    page->host = makeHost(page->options);
    NativeInterface::setHost(page->host.get());
    page->session = std::make_unique<Session>(page->options);
    s_page = page.release();
    if (std::optional<int> status = s_page->session->start()) {
        endPageSession(*status);
        return *status;
    }
    emscripten_set_main_loop_arg(stepPage, nullptr, 0, false);
    return 0;
}
#endif

int runLauncher(int argc, char** argv, HostMaker makeHost)
{
    LaunchOptions options;
    if (std::optional<int> status = options.parse(argc, argv))
        return *status;
    const bool wasVerbose = engine::isVerbose();
    engine::setVerbose(options.verbose);
    startNativeGame();
    const std::unique_ptr<Host> host = makeHost ? makeHost(options) : nullptr;
    NativeInterface::setHost(host.get());
    const int status = Session(options).run();
    NativeInterface::setHost(nullptr);
    engine::setVerbose(wasVerbose);
    QuitRequest::take(); // one that came while the run was ending is done with
    return status;
}
