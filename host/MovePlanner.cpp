#include "host/MovePlanner.h"

#include <algorithm>
#include <vector>

namespace {

using Press = MovePlanner::Press;

// The press that takes the fighter up a floor, or down one, from the face it is on.
Press up(const PlayfieldModel& model)
{
    return model.isOnTop() ? Press::Jump : Press::SpinThenJump;
}

Press down(const PlayfieldModel& model)
{
    return model.isOnTop() ? Press::SpinThenJump : Press::Jump;
}

} // namespace

void MovePlanner::apply(PlayfieldModel& model, Press press)
{
    switch (press) {
    case Press::Nothing:
        break;
    case Press::Spin:
        model.pressSpin();
        break;
    case Press::Jump:
        model.pressJump();
        break;
    case Press::SpinThenJump:
        model.pressSpin();
        model.pressJump();
        break;
    }
}

MovePlanner::Press MovePlanner::choose(const PlayfieldModel& model)
{
    if (!model.canPress())
        return Press::Nothing;
    const unsigned until = model.getFrame() + kHorizon;
    const Press climb = up(model);
    Level& climbing = m_levels[size_t(kPresses)];
    climbing.model = model;
    apply(climbing.model, climb);
    m_steps = 0;
    if (climbing.model.getFloor() > model.getFloor()) {
        forecast(climbing, until, true);
        if (answer(climbing, model.getFrame(), until, kPresses) >= until)
            return climb;
    }

    // No safe climb: whatever keeps the fighter alive longest, staying put when that is as good.
    Press best = Press::Nothing;
    unsigned longest = 0;
    for (Press press : {Press::Nothing, Press::Spin, down(model)}) {
        m_steps = 0;
        const unsigned frame = press == Press::Nothing ? stays(model, until) : lasts(model, press, until, kPresses);
        if (frame > longest) {
            longest = frame;
            best = press;
        }
        if (frame >= until)
            break;
    }
    return best;
}

unsigned MovePlanner::lasts(const PlayfieldModel& from, Press press, unsigned until, int presses)
{
    Level& level = m_levels[size_t(presses)];
    level.model = from;
    apply(level.model, press);
    forecast(level, until, presses > 0);
    return answer(level, from.getFrame(), until, presses);
}

unsigned MovePlanner::stays(const PlayfieldModel& model, unsigned until)
{
    const Kept& stay = m_kept[size_t(kPresses)];
    const bool same = stay.number != 0 && model.sameAs(m_stayNext);
    const unsigned frame = lastsKept(model, Press::Nothing, until, kPresses, 0, same);
    m_stayNext = model;
    m_stayNext.step();
    return frame;
}

unsigned MovePlanner::lastsKept(const PlayfieldModel& from, Press press, unsigned until, int presses, uint64_t parent,
                                bool same)
{
    Kept& kept = m_kept[size_t(presses)];
    if (!same || kept.model.getFrame() > until) {
        kept.model = from;
        apply(kept.model, press);
        kept.number = ++m_forecasts;
        kept.parent = parent;
        kept.from = from.getFrame();
        kept.press = press;
    }
    const long steps = m_steps;
    forecast(kept, until, presses > 0);
    // What a forecast from here counts, run on or not.
    m_steps = steps + long(kept.model.getFrame() - from.getFrame());
    return answer(kept, from.getFrame(), until, presses, kept.number);
}

void MovePlanner::forecast(Level& level, unsigned until, bool keepsRecent)
{
    // With presses left, the models before the last frames are kept, for answering a catch from them:
    // those the fighter takes commands in (not in the air).
    PlayfieldModel& model = level.model;
    if (keepsRecent && level.recent.size() < kRecent)
        level.recent.resize(kRecent);
    while (model.getFrame() < until && model.getDeath() == PlayfieldModel::Death::None) {
        if (keepsRecent) {
            const size_t slot = model.getFrame() % kRecent;
            level.pressable[slot] = model.canPress();
            if (level.pressable[slot])
                level.recent[slot] = model;
        }
        model.step();
        ++m_steps;
    }
}

unsigned MovePlanner::answer(const Level& level, unsigned start, unsigned until, int presses, uint64_t kept)
{
    unsigned longest = level.model.getFrame();
    if (level.model.getDeath() == PlayfieldModel::Death::None || presses == 0)
        return longest;
    const Kept& next = m_kept[size_t(presses - 1)];
    // Answer the catch as late as it can be answered, but not in the frame whose presses were made.
    const int fatal = int(longest - start) - 1;
    for (int i = fatal; i >= 1 && i >= fatal - kReaction && !spent(); --i) {
        const unsigned frame = start + unsigned(i);
        const size_t slot = frame % kRecent;
        if (!level.pressable[slot])
            continue;
        const PlayfieldModel& before = level.recent[slot]; // the model before that frame
        for (Press press : {Press::Spin, up(before), down(before)}) {
            const unsigned lives = kept ? lastsKept(before, press, until, presses - 1, kept,
                                                    next.parent == kept && next.from == frame && next.press == press)
                                        : lasts(before, press, until, presses - 1);
            longest = std::max(longest, lives);
            if (longest >= until)
                return longest;
        }
    }
    return longest;
}
