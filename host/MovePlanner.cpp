#include "host/MovePlanner.h"

#include <algorithm>
#include <vector>

namespace {

using Press = MovePlanner::Press;

// More commands a forecast may add after the first.
constexpr int kPresses = 3;
// How many frames before a catch an answer to it is looked for.
constexpr int kReaction = 36;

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
    PlayfieldModel climbing = model;
    apply(climbing, climb);
    m_steps = 0;
    if (climbing.getFloor() > model.getFloor() && lasts(climbing, until, kPresses) >= until)
        return climb;

    // No safe climb: whatever keeps the fighter alive longest, staying put when that is as good.
    Press best = Press::Nothing;
    unsigned longest = 0;
    for (Press press : {Press::Nothing, Press::Spin, down(model)}) {
        PlayfieldModel next = model;
        apply(next, press);
        m_steps = 0;
        const unsigned frame = lasts(next, until, kPresses);
        if (frame > longest) {
            longest = frame;
            best = press;
        }
        if (frame >= until)
            break;
    }
    return best;
}

unsigned MovePlanner::lasts(PlayfieldModel model, unsigned until, int presses)
{
    std::vector<PlayfieldModel> before; // the model before each frame forecast
    before.reserve(until - std::min(until, model.getFrame()));
    while (model.getFrame() < until && model.getDeath() == PlayfieldModel::Death::None) {
        before.push_back(model);
        model.step();
        ++m_steps;
    }
    unsigned longest = model.getFrame();
    if (model.getDeath() == PlayfieldModel::Death::None || presses == 0)
        return longest;
    // Answer the catch as late as it can be answered, but not in the frame whose presses were made.
    const int fatal = int(before.size()) - 1;
    for (int i = fatal; i >= 1 && i >= fatal - kReaction && !spent(); --i) {
        const PlayfieldModel& start = before[size_t(i)];
        if (!start.canPress())
            continue;
        for (Press press : {Press::Spin, up(start), down(start)}) {
            PlayfieldModel next = start;
            apply(next, press);
            longest = std::max(longest, lasts(next, until, presses - 1));
            if (longest >= until)
                return longest;
        }
    }
    return longest;
}
