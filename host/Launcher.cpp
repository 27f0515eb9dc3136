#include "host/Launcher.h"

#include "Classes/GameApplication.h"
#include "Classes/Utils/GameClock.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HeadlessDrivers.h"
#include "engine/platform/Image.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "host/GameSummary.h"
#include "host/LaunchOptions.h"
#include "host/Replay.h"
#include "host/Summary.h"

#include <SDL.h>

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
        // the same session.
        if (options.seed)
            GameClock::startAt(time_t(*options.seed));
        else
            GameClock::useRealClock();
    }

    int run()
    {
        if (int status = openInputs())
            return status;
        if (int status = openDevice())
            return status;

        if (!m_options.dataDir.empty())
            engine::SettingsStore::getInstance()->setPath(m_options.dataDir + "/settings.xml");
        engine::Director* director = engine::Director::getInstance();
        director->setView(&m_view);
        director->setRenderer(m_renderer.get());
        engine::AudioEngine::getInstance()->init(m_headless);
        m_app.setTargetPlatform(m_options.platform);
        bool ok = m_app.applicationDidFinishLaunching();
        if (!ok)
            std::cerr << "skandor: the game did not start\n";
        else
            loop();

        ok = writeOutputs() && ok;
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
        std::string error;
        if (!m_options.replayFile.empty() && !m_replay.load(m_options.replayFile, error)) {
            std::cerr << "skandor: --replay: " << error << '\n';
            return 2;
        }
        if (!m_options.recordFile.empty()) {
            m_record.open(m_options.recordFile);
            if (!m_record) {
                std::cerr << "skandor: --record: cannot write " << m_options.recordFile << '\n';
                return 2;
            }
        }
        return 0;
    }

    int openDevice()
    {
        m_headless = m_options.headless;
        if (m_headless)
            engine::useHeadlessDrivers();
        if (!m_headless) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
                m_window = engine::SdlWindow::create(m_view);
            if (m_window)
                m_renderer = engine::SdlRenderer::createForWindow(m_window->getSdlWindow(), m_options.frameSize);
            if (!m_renderer) {
                std::cerr << "skandor: no display to open a window on (" << SDL_GetError()
                          << "); running headless\n";
                m_window.reset();
                m_headless = true;
            }
        }
        if (m_headless)
            m_renderer = engine::SdlRenderer::createOffscreen(m_options.frameSize);
        if (!m_renderer) {
            std::cerr << "skandor: cannot create a renderer: " << SDL_GetError() << '\n';
            return 1;
        }
        return 0;
    }

    void loop()
    {
        engine::Director* director = engine::Director::getInstance();
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 due = SDL_GetPerformanceCounter();
        for (unsigned tick = 0; !m_options.frames || tick < *m_options.frames; ++tick) {
            std::vector<engine::PlatformEvent> events = m_replay.takeEventsAt(tick);
            if (m_window)
                for (const engine::PlatformEvent& e : m_window->pollEvents())
                    events.push_back(e);
            for (const engine::PlatformEvent& e : events) {
                if (m_record.is_open())
                    Replay::writeLine(m_record, tick, e);
                deliver(e, m_app);
            }
            if (!events.empty() && m_record.is_open())
                m_record.flush();
            if (director->isEndRequested())
                break;

            director->mainLoop(kStep); // nothing while the animation is stopped
            m_frames = tick + 1;
            takeScreenshots(tick);
            // The game may also ask to quit from its own step (an action or an update).
            if (director->isEndRequested())
                break;
            if (m_window) {
                m_renderer->present();
                // Vsync may be missing or faster than 60 Hz: the game steps 1/60 s per frame, so wait.
                due += frequency / 60;
                const Uint64 now = SDL_GetPerformanceCounter();
                if (now < due)
                    SDL_Delay(Uint32((due - now) * 1000 / frequency));
                else if (now - due > frequency / 10)
                    due = now; // fell far behind (a dragged window): do not race to catch up
            }
        }
    }

    void takeScreenshots(unsigned tick)
    {
        for (const LaunchOptions::Screenshot& shot : m_options.screenshots) {
            if (shot.frame != tick)
                continue;
            engine::Image image;
            if (m_renderer->readPixels(image) && image.savePng(shot.path))
                continue;
            std::cerr << "skandor: --screenshot: cannot save frame " << tick << " as " << shot.path << '\n';
            m_outputFailed = true;
        }
    }

    bool writeOutputs()
    {
        for (const LaunchOptions::Screenshot& shot : m_options.screenshots) {
            if (shot.frame >= m_frames) {
                std::cerr << "skandor: --screenshot: frame " << shot.frame << " was never drawn (the run ended after "
                          << m_frames << " frames)\n";
                m_outputFailed = true;
            }
        }
        if (m_record.is_open()) {
            m_record.close();
            if (!m_record) {
                std::cerr << "skandor: --record: cannot finish " << m_options.recordFile << '\n';
                m_outputFailed = true;
            }
        }
        if (!m_options.summaryPath.empty()) {
            const std::string text = Summary::make(m_frames, m_summary).dump(2) + "\n";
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
    engine::View m_view;
    GameApplication m_app;
    GameSummary m_summary;
    Replay m_replay;
    std::ofstream m_record;
    bool m_headless = false;
    std::unique_ptr<engine::SdlWindow> m_window;
    std::unique_ptr<engine::SdlRenderer> m_renderer;
    unsigned m_frames = 0;
    bool m_outputFailed = false;
};

} // namespace

int runLauncher(int argc, char** argv)
{
    LaunchOptions options;
    if (std::optional<int> status = options.parse(argc, argv))
        return *status;
    return Session(options).run();
}
