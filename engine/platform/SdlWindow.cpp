#include "engine/platform/SdlWindow.h"

#include "engine/base/Log.h"
#include "engine/platform/View.h"

#include <algorithm>

namespace engine {

bool SdlWindow::openDisplay(const std::string& appName, std::string& why)
{
    SDL_SetHint(SDL_HINT_APP_NAME, appName.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy")
        return true;
    why = "SDL found no display and chose its \"" + name + "\" video driver, which shows nothing";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

std::unique_ptr<SdlWindow> SdlWindow::create(const View& view)
{
    const Size frame = view.getFrameSize();
    // A phone-sized frame is taller than most desktop screens: shrink the window to fit.
    float fit = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        fit = std::min({1.0f, 0.95f * float(usable.w) / frame.width, 0.95f * float(usable.h) / frame.height});
    SDL_Window* window = SDL_CreateWindow(view.getTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, int(frame.width * fit)), std::max(1, int(frame.height * fit)),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, view));
}

SdlWindow::~SdlWindow()
{
    SDL_DestroyWindow(m_window);
}

std::vector<PlatformEvent> SdlWindow::pollEvents()
{
    using Type = PlatformEvent::Type;
    std::vector<PlatformEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            out.push_back({Type::Quit, {}});
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !m_fingerDown) {
                m_fingerDown = true;
                out.push_back({Type::TouchDown, m_view.pixelToDesign(Vec2(float(e.button.x), float(e.button.y)))});
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_fingerDown)
                out.push_back({Type::TouchMove, m_view.pixelToDesign(Vec2(float(e.motion.x), float(e.motion.y)))});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && m_fingerDown) {
                m_fingerDown = false;
                out.push_back({Type::TouchUp, m_view.pixelToDesign(Vec2(float(e.button.x), float(e.button.y)))});
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && isBackKey(e.key.keysym.sym) && !heldFromBeforeFocus(e.key))
                out.push_back({Type::BackKey, {}});
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.sym)) {
                m_heldOver.erase(e.key.keysym.sym);
                m_releasedSinceFocus.insert(e.key.keysym.sym);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                setBackground(true, out);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                m_focusedAt = e.window.timestamp;
                m_releasedSinceFocus.clear();
                setBackground(false, out);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                setBackground(false, out);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                out.push_back({Type::Quit, {}});
                break;
            }
            break;
        }
    }
    return out;
}

bool SdlWindow::isBackKey(SDL_Keycode key)
{
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

bool SdlWindow::heldFromBeforeFocus(const SDL_KeyboardEvent& key)
{
    // A key held while focus arrives reaches the window as a press at once (SDL's catch-up of the
    // keyboard, or the desktop's key repeat): it was pressed elsewhere, for something else. It and its
    // repeats count for nothing until it is let go.
    const SDL_Keycode code = key.keysym.sym;
    if (m_heldOver.count(code))
        return true;
    if (!m_focusedAt || m_releasedSinceFocus.count(code) || key.timestamp - *m_focusedAt > kHeldOverMs)
        return false;
    m_heldOver.insert(code);
    return true;
}

void SdlWindow::setBackground(bool background, std::vector<PlatformEvent>& out)
{
    // Minimising also drops focus: report each change once.
    if (background == m_background)
        return;
    m_background = background;
    out.push_back({background ? PlatformEvent::Type::Background : PlatformEvent::Type::Foreground, {}});
}

} // namespace engine
