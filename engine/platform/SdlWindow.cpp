#include "engine/platform/SdlWindow.h"

#include "engine/base/Log.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/View.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool SdlWindow::openDisplay(const std::string& appName, std::string& why)
{
    SDL_SetHint(SDL_HINT_APP_NAME, appName.c_str());
    // The click that brings the window back into focus is the player's first press, not a focus request.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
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

Size SdlWindow::fitWithin(Size frame, Size room)
{
    const float scale = std::min({1.0f, room.width / frame.width, room.height / frame.height});
    return Size(std::max(1.0f, std::floor(frame.width * scale)), std::max(1.0f, std::floor(frame.height * scale)));
}

std::unique_ptr<SdlWindow> SdlWindow::create(const View& view)
{
    // A phone-sized frame is taller than many desktop screens: the window shrinks to fit, keeping the
    // frame's shape; the game's frame and layout stay as asked.
    const Size frame = view.getFrameSize();
#ifdef __EMSCRIPTEN__
    // In a page the canvas keeps the frame's size and the page scales it (sharp, by the browser): each
    // frame goes to the canvas unscaled. A resizable window would take the size the canvas is shown at.
    const Size size = frame;
    const Uint32 flags = 0;
#else
    SDL_Rect usable{};
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    const Size size = known ? fitWithin(frame, Size(float(usable.w), float(usable.h))) : frame;
    const Uint32 flags = SDL_WINDOW_RESIZABLE;
#endif
    SDL_Window* window = SDL_CreateWindow(view.getTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          int(size.width), int(size.height), flags);
    if (!window) {
        log("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    // Game pads are welcome, not needed: without the subsystem the keys still play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log("no game pads: %s", SDL_GetError());
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, view));
}

void SdlWindow::fitToScreen()
{
    const Size frame = m_view.getFrameSize();
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(m_window), &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    Size size{float(w), float(h)};
    // The window manager may take a moment to frame the window and tell its borders.
    int top = 0, left = 0, bottom = 0, right = 0;
    bool framed = false;
    for (int wait = 0; !framed && wait < kFramingWaitMs; wait += 10) {
        SDL_PumpEvents();
        framed = SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) == 0 && top + bottom + left + right > 0;
        if (!framed)
            SDL_Delay(10);
    }
    const Size room(float(usable.w - left - right), float(usable.h - top - bottom));
    if (framed && room.width > 0 && room.height > 0) {
        if (size.width > room.width || size.height > room.height) {
            size = fitWithin(frame, room);
            SDL_SetWindowSize(m_window, int(size.width), int(size.height));
        }
        // Centred with its borders, so that none of it hangs off the screen.
        SDL_SetWindowPosition(m_window, usable.x + left + (int(room.width) - int(size.width)) / 2,
                              usable.y + top + (int(room.height) - int(size.height)) / 2);
    }
    if (size.width != frame.width || size.height != frame.height)
        log("the %gx%g frame does not fit the screen's usable %dx%d: the window opens at %gx%g, showing the whole "
            "frame scaled",
            double(frame.width), double(frame.height), usable.w, usable.h, double(size.width), double(size.height));
}

SdlWindow::~SdlWindow()
{
    for (const auto& pad : m_pads)
        SDL_GameControllerClose(pad.second);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
                out.push_back({Type::TouchDown, toDesign(e.button.x, e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_fingerDown)
                out.push_back({Type::TouchMove, toDesign(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && m_fingerDown) {
                m_fingerDown = false;
                out.push_back({Type::TouchUp, toDesign(e.button.x, e.button.y)});
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && keyMeaning(e.key.keysym.sym) && !heldFromBeforeFocus(e.key))
                out.push_back(*keyMeaning(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            if (const std::optional<PlatformEvent> meaning = keyMeaning(e.key.keysym.sym)) {
                const bool heldOver = m_heldOver.erase(e.key.keysym.sym) > 0;
                m_releasedSinceFocus.insert(e.key.keysym.sym);
                if (!heldOver && meaning->type == Type::ButtonDown)
                    out.push_back({Type::ButtonUp, {}, meaning->button});
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                m_pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto pad = m_pads.find(e.cdevice.which); pad != m_pads.end()) {
                SDL_GameControllerClose(pad->second);
                m_pads.erase(pad);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const std::optional<PlatformEvent> meaning = padMeaning(e.cbutton.button)) {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                if (meaning->type == Type::ButtonDown)
                    out.push_back({down ? Type::ButtonDown : Type::ButtonUp, {}, meaning->button});
                else if (down)
                    out.push_back(*meaning);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: // in a page: its tab went to the background
            case SDL_WINDOWEVENT_FOCUS_LOST:
                setBackground(true, out);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                m_focusedAt = e.window.timestamp;
                m_releasedSinceFocus.clear();
                setBackground(false, out);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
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

Vec2 SdlWindow::toDesign(int x, int y) const
{
    // The frame shows letterboxed in the window (WindowSurface); a press on a bar lands off the frame.
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    const Letterbox box = Letterbox::fit(m_view.getFrameSize(), Size(float(w), float(h)));
    return m_view.pixelToDesign(box.toFrame(Vec2(float(x), float(y))));
}

std::optional<PlatformEvent> SdlWindow::keyMeaning(SDL_Keycode key)
{
    using Type = PlatformEvent::Type;
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return PlatformEvent{Type::BackKey, {}};
    case SDLK_UP:
        return PlatformEvent{Type::ButtonDown, {}, PlayerButton::Primary};
    case SDLK_DOWN:
        return PlatformEvent{Type::ButtonDown, {}, PlayerButton::Secondary};
    case SDLK_p:
        return PlatformEvent{Type::ButtonDown, {}, PlayerButton::Pause};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        return PlatformEvent{Type::ButtonDown, {}, PlayerButton::Confirm};
    default:
        return std::nullopt;
    }
}

std::optional<PlatformEvent> SdlWindow::padMeaning(Uint8 button)
{
    using Type = PlatformEvent::Type;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PlatformEvent{Type::ButtonDown, {}, PlayerButton::Primary};
    case SDL_CONTROLLER_BUTTON_X:
        return PlatformEvent{Type::ButtonDown, {}, PlayerButton::Secondary};
    case SDL_CONTROLLER_BUTTON_START:
        return PlatformEvent{Type::ButtonDown, {}, PlayerButton::Pause};
    case SDL_CONTROLLER_BUTTON_B:
        return PlatformEvent{Type::BackKey, {}};
    default:
        return std::nullopt;
    }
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
