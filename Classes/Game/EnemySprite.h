#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

class LineSprite;

// Which face of its floor the enemy walks on.
enum ENEMY_POSITION_WITH_LINE : int32_t
{
    ENEMY_POSITION_TOP = 0,    // on top, upright
    ENEMY_POSITION_BOTTOM = 1, // underneath, upside down
};

// Which way the enemy is heading. Its frames face right, so heading left shows it mirrored.
enum ENEMY_DIRECTION : int32_t
{
    ENEMY_DIRECTION_LEFT = 0,
    ENEMY_DIRECTION_RIGHT = 1,
};

// An enemy patrolling one floor from end to end for ever, on top of it or underneath; some hop to the
// other face on their own timer (the playfield keeps the timer). Kinds 1 and 2 are slow, 3 and 4
// medium, 5 and 6 fast.
class EnemySprite : public engine::Sprite
{
public:
    static EnemySprite* create(LineSprite* line, ENEMY_POSITION_WITH_LINE pos, ENEMY_DIRECTION dir, int kind);
    const char* getTypeName() const override { return "EnemySprite"; }

    // Stands at the left end heading left or at the right end heading right, as a coin toss says;
    // the given heading is not kept.
    virtual bool initWithLine(LineSprite* line, ENEMY_POSITION_WITH_LINE pos, ENEMY_DIRECTION dir, int kind);

    // The frame pattern of a kind ("%d" is the frame, 1 or 2); empty outside 1 to 6.
    static const char* spriteNameForKind(int kind);
    // Every kind's animation, built with the playfield rather than at the kind's first spawn.
    static void buildAnimations();

    // (Re)starts the endless patrol from where it stands; the point is not used.
    void startMoving(engine::Vec2 point);
    // Hops to the other face of its floor, runs to the end it is heading for, then patrols again.
    void spining();
    // The band of the enemy that catches the fighter, in the playfield's points.
    engine::Rect getRect() const;

    virtual ENEMY_POSITION_WITH_LINE getPosInLine() const;
    virtual void setPosInLine(ENEMY_POSITION_WITH_LINE pos);
    virtual ENEMY_DIRECTION getDirection() const;
    virtual void setDirection(ENEMY_DIRECTION direction);
    virtual std::string getSpriteName() const;
    virtual void setSpriteName(std::string name);
    virtual LineSprite* getCurrentLineIn() const;
    virtual void setCurrentLineIn(LineSprite* line);
    virtual bool getCanChangeLine() const;
    virtual void setCanChangeLine(bool canChange);
    virtual float getDurationMove() const;
    virtual void setDurationMove(float seconds);
    virtual float getSpinTime() const;
    virtual void setSpinTime(float seconds);
    virtual float getTimeSpin() const;
    virtual void setTimeSpin(float seconds);

protected:
    EnemySprite() = default;

private:
    // The kind's two frames, 0.1 s each, for ever.
    void runAnimation();

    ENEMY_POSITION_WITH_LINE m_posInLine = ENEMY_POSITION_TOP;
    ENEMY_DIRECTION m_direction = ENEMY_DIRECTION_LEFT;
    // The kind's pattern where it stands (a copy per spawn would allocate), or m_setName's.
    const char* m_spriteName = "";
    std::unique_ptr<std::string> m_setName;
    LineSprite* m_currentLineIn = nullptr;
    bool m_canChangeLine = false;
    float m_durationMove = 0.0f;
    float m_spinTime = 0.0f;
    float m_timeSpin = 0.0f;
};
