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
    m_climbing = model;
    apply(m_climbing, climb);
    m_steps = 0;
    if (m_climbing.getFloor() > model.getFloor() && lasts(m_climbing, Press::Nothing, until, kPresses) >= until)
        return climb;

    // No safe climb: whatever keeps the fighter alive longest, staying put when that is as good.
    Press best = Press::Nothing;
    unsigned longest = 0;
    for (Press press : {Press::Nothing, Press::Spin, down(model)}) {
        m_steps = 0;
        const unsigned frame = lasts(model, press, until, kPresses);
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
    PlayfieldModel& model = level.model;
    model = from;
    apply(model, press);
    // With presses left, the models before the last frames are kept, for answering a catch from them:
    // those the fighter takes commands in (not in the air).
    std::vector<PlayfieldModel>& recent = level.recent;
    std::array<bool, kRecent>& pressable = level.pressable;
    if (presses > 0 && recent.size() < kRecent)
        recent.resize(kRecent);
    const unsigned start = model.getFrame();
    while (model.getFrame() < until && model.getDeath() == PlayfieldModel::Death::None) {
        if (presses > 0) {
            const size_t slot = (model.getFrame() - start) % kRecent;
            pressable[slot] = model.canPress();
            if (pressable[slot])
                recent[slot] = model;
        }
        model.step();
        ++m_steps;
    }
    unsigned longest = model.getFrame();
    if (model.getDeath() == PlayfieldModel::Death::None || presses == 0)
        return longest;
    // Answer the catch as late as it can be answered, but not in the frame whose presses were made.
    const int fatal = int(longest - start) - 1;
    for (int i = fatal; i >= 1 && i >= fatal - kReaction && !spent(); --i) {
        if (!pressable[size_t(i) % kRecent])
            continue;
        const PlayfieldModel& before = recent[size_t(i) % kRecent]; // the model before frame start + i
        for (Press next : {Press::Spin, up(before), down(before)}) {
            longest = std::max(longest, lasts(before, next, until, presses - 1));
            if (longest >= until)
                return longest;
        }
    }
    return longest;
}
