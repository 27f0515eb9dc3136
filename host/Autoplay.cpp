#include "host/Autoplay.h"

#include "Classes/Game/GameLayer.h"
#include "Classes/GameScene.h"
#include "Classes/Screens/Screen.h"
#include "Classes/Utils/GameClock.h"
#include "engine/scene/Director.h"
#include "host/ScreenButtons.h"

namespace {

using Press = MovePlanner::Press;
using Type = engine::PlatformEvent::Type;

// Frames a screen is shown before the player presses on: long enough to be seen. A press that did not
// take is tried again as often.
constexpr unsigned kTitleFrames = 60;
constexpr unsigned kPromptFrames = 60;
constexpr unsigned kPauseFrames = 60;
constexpr unsigned kResultFrames = 120;
// The prompt waits this long at most for the model to find every enemy along its patrol.
constexpr unsigned kPromptFramesAtMost = 240;
// Points of room the player leaves around every enemy, for the frame a press may come late.
constexpr float kCatchMargin = 2;
// One press in this many lands a frame late.
constexpr uint32_t kFumbleOdds = 20;

bool dueAfter(unsigned shownFor, unsigned frames)
{
    return shownFor >= frames && (shownFor - frames) % frames == 0;
}

} // namespace

const std::vector<engine::PlatformEvent>& Autoplay::nextTouches()
{
    m_touches.clear();
    const bool startTapLifts = m_fingerDown && m_startTap;
    if (m_fingerDown)
        m_touches.push_back({Type::TouchUp, m_finger});
    m_fingerDown = m_startTap = false;

    engine::Director* director = engine::Director::getInstance();
    // Touches are dropped during a fade, and the game does not step in the background.
    if (director->isTransitioning() || !director->isAnimating())
        return m_touches;
    const Screen screen = screenOf(director->getRunningScene());
    m_shownFor = screen.layer == m_screen ? m_shownFor + 1 : 0;
    m_screen = screen.layer;

    if (screen.kind != ScreenKind::Game)
        m_field = nullptr; // between runs: the next playfield may take the last one's place in memory
    switch (screen.kind) {
    case ScreenKind::Title:
        if (dueAfter(m_shownFor, kTitleFrames))
            pressAt(ScreenButtons::main(screen));
        break;
    case ScreenKind::Result:
        if (dueAfter(m_shownFor, kResultFrames))
            pressAt(ScreenButtons::main(screen));
        break;
    case ScreenKind::Game:
        play(screen, startTapLifts);
        break;
    case ScreenKind::None:
    case ScreenKind::Unknown: // nothing to press: the summary names it "unknown"
        break;
    }
    return m_touches;
}

void Autoplay::play(const Screen& screen, bool startTapLifts)
{
    GameScene& scene = *screen.as<GameScene>();
    GameLayer* field = scene.getGameLayer();
    if (!field || !field->getPlayer())
        return;
    if (field != m_field) {
        // A new run: a fresh model, and a fumbling hand of its own, seeded like the run itself.
        m_field = field;
        m_model = PlayfieldModel();
        m_model.setCatchMargin(kCatchMargin);
        m_heldBack = Press::Nothing;
        m_random = uint32_t(GameClock::now()) * 2654435761u | 1u;
    }
    if (scene.getChildByTag(GameScene::kTagPauseLayer)) {
        if (dueAfter(m_shownFor, kPauseFrames))
            pressAt(ScreenButtons::main(screen));
        return;
    }
    if (scene.getIsGameOver() || engine::Director::getInstance()->isPaused())
        return;

    const bool started = scene.getIsGameStart();
    m_model.observe(*field, started);
    if (started) {
        playRun(screen);
    } else if (startTapLifts) {
        m_model.startRun(); // the finger comes up this frame, and the fighter sets off
    } else if ((m_shownFor >= kPromptFrames && m_model.countUnknownEnemies() == 0) ||
               m_shownFor >= kPromptFramesAtMost) {
        pressAt(ScreenButtons::main(screen));
        m_startTap = true;
    }
    m_model.step();
}

void Autoplay::playRun(const Screen& screen)
{
    Press chosen = m_heldBack;
    m_heldBack = Press::Nothing;
    if (chosen == Press::Nothing) {
        chosen = m_planner.choose(m_model);
        if (chosen != Press::Nothing && fumbles()) {
            m_heldBack = chosen;
            return;
        }
    }
    switch (chosen) {
    case Press::Nothing:
        return;
    case Press::Spin:
        pressAt(ScreenButtons::spin(screen));
        break;
    case Press::Jump:
        pressAt(ScreenButtons::jump(screen));
        break;
    case Press::SpinThenJump:
        if (const std::optional<engine::Vec2> spin = ScreenButtons::spin(screen))
            tap(*spin);
        pressAt(ScreenButtons::jump(screen));
        break;
    }
    MovePlanner::apply(m_model, chosen);
}

void Autoplay::press(engine::Vec2 point)
{
    m_touches.push_back({Type::TouchDown, point});
    m_fingerDown = true;
    m_finger = point;
}

void Autoplay::tap(engine::Vec2 point)
{
    m_touches.push_back({Type::TouchDown, point});
    m_touches.push_back({Type::TouchUp, point});
}

void Autoplay::pressAt(std::optional<engine::Vec2> point)
{
    if (point)
        press(*point);
}

bool Autoplay::fumbles()
{
    // xorshift32: the game's own generator is left alone.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    return m_random % kFumbleOdds == 0;
}
