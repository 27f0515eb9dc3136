#pragma once

#include "host/PlayfieldModel.h"

#include <array>
#include <vector>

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
    // More commands a forecast may add after the first.
    static constexpr int kPresses = 3;
    // Frames of forecast a choice must survive.
    static constexpr unsigned kHorizon = 90;
    // Frames of forecast each choice may take, so that a tight spot costs a bounded time.
    static constexpr long kStepBudget = 40000;
    // How many frames before a catch an answer to it is looked for.
    static constexpr int kReaction = 36;
    // The models a forecast keeps: those before the frames an answer may be pressed in.
    static constexpr unsigned kRecent = kReaction + 1;

    // The frame the fighter lives to, up to `until`, from `from` with `press` pressed and at most
    // `presses` more commands.
    unsigned lasts(const PlayfieldModel& from, Press press, unsigned until, int presses);
    bool spent() const { return m_steps > kStepBudget; }

    // What one level of the search works on, kept from choice to choice so that a forecast allocates
    // nothing: the model forecast, and the models before its last frames, in a ring.
    struct Level {
        PlayfieldModel model;
        std::vector<PlayfieldModel> recent;
        std::array<bool, kRecent> pressable{};
    };
    std::array<Level, kPresses + 1> m_levels;
    PlayfieldModel m_climbing;
    long m_steps = 0;
};
