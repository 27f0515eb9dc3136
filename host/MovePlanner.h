#pragma once

#include "host/PlayfieldModel.h"

// How the built-in player chooses its next command: it tries each on a copy of the playfield model and
// looks a second and a half ahead for a way to live on from there, pressing as late as it can. It climbs
// whenever a climb leaves such a way, and otherwise stays, spins or drops to stay alive.
class MovePlanner {
public:
    // What to press before the next frame. Two presses in one go land between the same two frames, so
    // the fighter leaves its floor from either face: a spin, then the jump.
    enum class Press { Nothing, Spin, Jump, SpinThenJump };

    Press choose(const PlayfieldModel& model);
    static void apply(PlayfieldModel& model, Press press);

private:
    // The frame the fighter lives to, up to `until`, from the model's state with at most `presses` more
    // commands.
    unsigned lasts(PlayfieldModel model, unsigned until, int presses);
    bool spent() const { return m_steps > kStepBudget; }

    // Frames of forecast a choice must survive.
    static constexpr unsigned kHorizon = 90;
    // Frames of forecast each choice may take, so that a tight spot costs a bounded time.
    static constexpr long kStepBudget = 40000;

    long m_steps = 0;
};
