#pragma once

#include "Classes/Game/PlayfieldRules.h"
#include "engine/base/Rect.h"
#include "engine/scene/Sprite.h"

#include <cstdint>

class LineSprite;

// Which face of its floor the fighter is on.
enum NINJA_POSITION_WITH_LINE : int32_t
{
    NINJA_POSITION_TOP = 0,    // standing on top, upright
    NINJA_POSITION_BOTTOM = 1, // hanging underneath, upside down
};

// Which way the fighter is heading. Its frames face left, so heading right shows it mirrored.
enum NINJA_DIRECTION : int32_t
{
    NINJA_DIRECTION_LEFT = 0,
    NINJA_DIRECTION_RIGHT = 1,
};

// A state code; only 0 is ever used.
enum NINJA_STATE : int32_t
{
    NINJA_STATE_NONE = 0,
};

// The kung-fu fighter. It belongs to one floor, on top of it or hanging beneath it; it spins to the
// other face, jumps to the floor above or drops to the one below, and scores a floor on each landing
// higher than any that still counts as reached. Its endless patrol is the playfield's.
class NinjaSprite : public engine::Sprite
{
public:
    static constexpr const char* kStartFrame = "main_player_jump_1.png";
    static constexpr const char* kJumpFrames = "main_player_jump_%d.png";
    static constexpr const char* kRunFrames = "main_player_run_%d.png";
    static constexpr const char* kDieFrame = "main_player_die.png";

    static NinjaSprite* create(NINJA_POSITION_WITH_LINE pos, LineSprite* line, NINJA_DIRECTION dir);
    const char* getTypeName() const override { return "NinjaSprite"; }

    virtual bool initWithLine(NINJA_POSITION_WITH_LINE pos, LineSprite* line, NINJA_DIRECTION dir);

    // To the other face of the same floor at once, then a run leg. Commands stay as they were.
    void spining();
    // From the top: a leap onto the floor above. From beneath: a spinning drop onto the floor below.
    void jumpingTo(LineSprite* line);
    // The landing: scores, re-enables the commands and starts a run leg.
    void readyRefresh();
    // A run leg has ended: the playfield's next update restarts the patrol.
    void refresh();
    // 80 % of the fighter in each direction, centred on it, in the playfield's points.
    engine::Rect getRect() const;

    virtual bool getisNinjaUpdate() const;
    virtual void setisNinjaUpdate(bool update);
    virtual bool getCanJumping() const;
    virtual void setCanJumping(bool canJumping);
    virtual int getCurrentLineID() const;
    virtual void setCurrentLineID(int lineId);
    virtual LineSprite* getCurrentLineIn() const;
    virtual void setCurrentLineIn(LineSprite* line);
    virtual float getValueMustBeHigherToIncreaseScore() const;
    virtual void setValueMustBeHigherToIncreaseScore(float y);
    virtual NINJA_STATE getNinjaState() const;
    virtual void setNinjaState(NINJA_STATE state);
    virtual NINJA_DIRECTION getNinjaDirection() const;
    virtual void setNinjaDirection(NINJA_DIRECTION direction);
    virtual NINJA_POSITION_WITH_LINE getPosInLine() const;
    virtual void setPosInLine(NINJA_POSITION_WITH_LINE pos);

protected:
    NinjaSprite() = default;

private:
    // A straight run at the current height along the leg, then refresh().
    void runLeg(PlayfieldRules::Leg leg, bool easeOutOnly);
    void runAnimation();

    bool m_isNinjaUpdate = false;
    bool m_canJumping = false;
    int m_currentLineID = 0;
    LineSprite* m_currentLineIn = nullptr;
    float m_valueMustBeHigherToIncreaseScore = 0.0f;
    NINJA_STATE m_ninjaState = NINJA_STATE_NONE;
    NINJA_DIRECTION m_ninjaDirection = NINJA_DIRECTION_LEFT;
    NINJA_POSITION_WITH_LINE m_posInLine = NINJA_POSITION_TOP;
};
