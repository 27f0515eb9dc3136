#pragma once

#include "engine/scene/Sprite.h"

// One floor of the tower. The ten floors are reused for ever; each carries its number in the tower.
class LineSprite : public engine::Sprite
{
public:
    static constexpr const char* kFrameName = "main_floor.png";

    static LineSprite* create();
    // Succeeds without the floor image too: the floor still has its number and place.
    bool init() override;
    const char* getTypeName() const override { return "LineSprite"; }

    // 0 for the bottom floor, one more per floor up.
    virtual int getData() const;
    virtual void setData(int data);

    // Where a figure of that height stands on top of the floor (its feet on the top edge) and where it
    // hangs beneath it (its head on the floor's centre line), as its centre's y.
    float standingY(float height) const;
    float hangingY(float height) const;

protected:
    LineSprite() = default;

private:
    int m_data = 0;
};
