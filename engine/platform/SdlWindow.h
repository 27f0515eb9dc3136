#pragma once

#include "engine/base/Size.h"
#include "engine/platform/PlatformEvent.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class View;

// The desktop window: shows the view's frame scaled to fit the display and turns SDL's events into the
// device's events. Escape and Backspace are the back key, when pressed while the window has focus; the
// arrow keys up and down, P, and Enter or Space are the player's primary, secondary, pause and confirm
// buttons; a game pad's A, X and Start are the first three, its B the back key;
// minimising or losing focus sends the game to the background, restoring brings it back; closing the
// window quits.
class SdlWindow {
public:
    // Starts SDL's video subsystem with windows named after the app (their class on the desktop, unless
    // SDL_APP_NAME says otherwise). False, with the reason, when no display can show a window, whatever
    // the environment names: SDL then falls back on its offscreen or dummy driver, which shows nothing.
    // The subsystem is left stopped then.
    static bool openDisplay(const std::string& appName, std::string& why);
    // The largest size of the frame's shape within room, never larger than the frame.
    static Size fitWithin(Size frame, Size room);
    // Needs SDL's video subsystem. Null (and one log line) when no window can be opened. The window
    // opens at the frame's size, or at fitWithin the display's usable area when that is smaller.
    static std::unique_ptr<SdlWindow> create(const View& view);
    ~SdlWindow();

    SDL_Window* getSdlWindow() const { return m_window; }
    // Once the renderer is made: shrinks the window to fitWithin the display's usable area less the
    // desktop's borders and centres it there; one line says so when the window is smaller than the
    // frame. The game's frame and layout stay as they are.
    void fitToScreen();
    // Everything that happened since the last call, in order.
    std::vector<PlatformEvent> pollEvents();

private:
    SdlWindow(SDL_Window* window, const View& view) : m_window(window), m_view(view) {}
    void setBackground(bool background, std::vector<PlatformEvent>& out);
    // A point of the window, in design points.
    Vec2 toDesign(int x, int y) const;
    // What a key or pad button stands for, as the event its press sends.
    static std::optional<PlatformEvent> keyMeaning(SDL_Keycode key);
    static std::optional<PlatformEvent> padMeaning(Uint8 button);
    bool heldFromBeforeFocus(const SDL_KeyboardEvent& key);

    // How long a new window waits for the desktop to tell its borders.
    static constexpr int kFramingWaitMs = 500;
    // A key that goes down this soon after the window gains focus was held before it.
    static constexpr Uint32 kHeldOverMs = 100;

    SDL_Window* m_window;
    const View& m_view;
    bool m_fingerDown = false;
    bool m_background = false;
    std::optional<Uint32> m_focusedAt;           // SDL ticks when the window last gained focus
    std::set<SDL_Keycode> m_releasedSinceFocus;  // pressed again after that, they count
    std::set<SDL_Keycode> m_heldOver;            // held from before that, until let go
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;
};

} // namespace engine
