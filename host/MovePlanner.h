#pragma once

#include "host/PlayfieldModel.h"

#include <array>
#include <cstdint>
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

    // What one level of the search works on, kept from choice to choice so that a forecast allocates
    // nothing: the model forecast, and the models before its last frames, in a ring by frame.
    struct Level {
        PlayfieldModel model;
        std::vector<PlayfieldModel> recent;
        std::array<bool, kRecent> pressable{};
    };
    // A forecast of the stay search, kept for the next choice with where it set off: from the model of
    // forecast `parent` before frame `from`, with `press`. Forecasts are numbered as they are made.
    struct Kept : Level {
        uint64_t number = 0, parent = 0;
        unsigned from = 0;
        Press press = Press::Nothing;
    };

    // The frame the fighter lives to, up to `until`, from `from` with `press` pressed and at most
    // `presses` more commands.
    unsigned lasts(const PlayfieldModel& from, Press press, unsigned until, int presses);
    // The same for staying put, with every press left. The stay search's forecasts are kept, and a
    // forecast that sets off where last choice's did is run on from where it stopped: the same frames
    // follow, so only the new last one is stepped. The stay itself sets off where last choice's did when
    // the playfield read back is the frame that forecast foresaw.
    unsigned stays(const PlayfieldModel& model, unsigned until);
    // The same as lasts() in the kept forecast of its level, run on when `same`.
    unsigned lastsKept(const PlayfieldModel& from, Press press, unsigned until, int presses, uint64_t parent,
                       bool same);
    // Steps the level's model on to `until` or its death, keeping the ring when `keepsRecent`.
    void forecast(Level& level, unsigned until, bool keepsRecent);
    // The longest life from the level's forecast, made at `start`, with `presses` more commands: a
    // catch answered as late as it can be. The answers are tried in kept forecasts when `kept` numbers
    // the level's.
    unsigned answer(const Level& level, unsigned start, unsigned until, int presses, uint64_t kept = 0);
    bool spent() const { return m_steps > kStepBudget; }

    std::array<Level, kPresses + 1> m_levels;
    std::array<Kept, kPresses + 1> m_kept;
    PlayfieldModel m_stayNext; // the frame after the last stay search's, as it foresaw it
    uint64_t m_forecasts = 0;
    long m_steps = 0;
};
