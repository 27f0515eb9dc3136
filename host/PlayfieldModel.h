#pragma once

#include "Classes/Game/PlayfieldRules.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <array>
#include <utility>
#include <vector>

class GameLayer;

// What the built-in player knows of a run: the fighter, the enemies, the floors and the spikes, stepped
// ahead a frame at a time by the playfield's own rules, so that a plan can be tried on a copy before it
// is pressed. It knows what a person watching knows: where each figure stands, which face and way it
// turns and how fast it patrols, but not when an enemy will hop to its other face; a hop is known once it
// has begun. Reading the playfield after every frame keeps it honest: a figure that is not where the
// forecast put it counts as unknown (its whole face of its floor is then out of bounds) until it shows
// again where it stands in its patrol, at the end of a leg, along a leg or as it hops.
class PlayfieldModel {
public:
    enum class Death { None, Spikes, Enemy };

    // Reads the playfield after a frame. How far each figure is along its leg cannot be seen: that is
    // kept from the last forecast while the figure stands where the forecast put it. Returns how many
    // figures the forecast had in the wrong place.
    int observe(const GameLayer& field, bool runStarted);
    // The tap that starts the run: the fighter sets off in the next frame.
    void startRun();
    // The two buttons, pressed between frames, as the playfield takes them.
    void pressJump();
    void pressSpin();
    // One frame: the figures move, then the playfield's per-frame rules run, catches first.
    void step();

    // The fighter takes commands and the model knows how it moves.
    bool canPress() const { return m_fighter.known && m_fighter.canJump && m_death == Death::None; }
    bool isOnTop() const { return m_fighter.onTop; }
    int getFloor() const { return m_fighter.floor; }
    // The highest floor the fighter has jumped to; the spikes stand one floor below it.
    int getHighestFloor() const { return m_highest; }
    unsigned getFrame() const { return m_frame; }
    Death getDeath() const { return m_death; }
    // How many enemies the model has lost track of.
    int countUnknownEnemies() const;
    // Points added around each enemy's catching rectangle, for the slack a forecast needs.
    void setCatchMargin(float points) { m_catchMargin = points; }
    // The same playfield, bit for bit, in all that a step reads: stepping either foresees the same frames.
    bool sameAs(const PlayfieldModel& other) const;

private:
    enum class Ease { Linear, In, Out, InOut };
    struct Leg {
        engine::Vec2 from, to;
        float seconds = 0;
        Ease ease = Ease::Linear;
        float hop = 0; // a jump's rise over the straight line, reached halfway
    };
    // What a figure is running: up to two legs one after the other, repeated for ever on patrol.
    struct Motion {
        std::array<Leg, 2> legs;
        int count = 0;
        bool repeats = false;
        double elapsed = 0; // within the round, when it repeats; added up as the engine's clocks do
    };
    struct Fighter {
        engine::Vec2 pos;
        engine::Size size;
        float rotation = 0;
        bool rotating = false; // the drop's spin, cut off by the landing
        float rotationElapsed = 0;
        int floor = 0;
        bool onTop = true;
        bool headingRight = false;
        bool canJump = false;
        bool patrolDue = false; // a leg ended: this frame's update restarts the patrol
        bool known = false;
        bool landsAtEnd = false; // the motion is a jump: its end is the landing, else a leg's end
        Motion motion;
    };
    struct Enemy {
        const void* id = nullptr;
        int floor = 0;
        engine::Size size;
        engine::Vec2 pos;
        bool onTop = true;
        bool headingRight = false;
        float durationMove = 0;
        bool known = false; // false: it may be anywhere along its face
        Motion motion;      // a first leg or a hop ends in the patrol
        // On patrol the motion's clock and pos are brought up to date only when they are asked for: the
        // frame the clock has reached. (Its height does not change along a patrol.)
        unsigned clock = 0;
        float reachBottom = 0, reachTop = 0; // the catch box's height, margins added; a patrol keeps it
    };

    // Moves along the motion by one frame; true when a motion that does not repeat has ended.
    static bool advance(Motion& motion, engine::Vec2& pos);
    // A repeating motion's clock, one frame on, and where it stands by that clock.
    static void advanceRound(Motion& motion);
    static engine::Vec2 placeNow(const Motion& motion);
    static float totalSeconds(const Motion& motion);
    static engine::Vec2 place(const Leg& leg, float t);
    // Where a run of legs lasting `total` stands `time` seconds in, as the engine's sequence has it.
    static engine::Vec2 placeAlong(const Motion& motion, double time, float total);
    // The patrol between ends a and b (legs of `seconds`, eased in and out) that has a figure moving
    // from `previous` to `now` in one frame; false when no such patrol fits those two places.
    static bool fitPatrol(float a, float b, float seconds, float previous, engine::Vec2 now, Motion& patrol);

    float floorY(int floor) const;
    bool hasFloor(int floor) const;
    float standingY(int floor, float height) const;
    float hangingY(int floor, float height) const;

    // Each returns how many figures were not where the forecast put them.
    int observeFighter(const GameLayer& field, bool runStarted);
    int observeEnemies(const GameLayer& field);
    void startPatrol();
    void runLeg(PlayfieldRules::Leg leg, Ease ease);
    void land();
    void hop(Enemy& enemy);
    void startMoving(Enemy& enemy);
    bool caught(Enemy& enemy, const engine::Rect& fighter) const;
    void setReach(Enemy& enemy, engine::Vec2 at) const;
    // Where an enemy on patrol stands now, its clock brought up to this frame.
    engine::Vec2 patrolPlace(Enemy& enemy) const;
    engine::Rect fighterBox() const;

    static bool same(const Motion& a, const Motion& b);
    static bool same(const Fighter& a, const Fighter& b);
    // Both taken at frame `frame`: a patrol's clock is brought up to it.
    static bool same(const Enemy& a, const Enemy& b, unsigned frame);

    float m_W = 320, m_H = 480;
    float m_lineHeight = 0;
    std::vector<std::pair<int, float>> m_floors; // number, height in the playfield
    int m_highest = 1;
    float m_layerRestY = 0; // where the playfield comes to rest once its scroll ends
    engine::Rect m_spikes;  // in the game scene; the playfield scrolls past it
    Fighter m_fighter;
    std::vector<Enemy> m_enemies;
    std::vector<Enemy> m_seen; // empty: room for the next reading
    Death m_death = Death::None;
    unsigned m_frame = 0;
    float m_catchMargin = 0;
};
