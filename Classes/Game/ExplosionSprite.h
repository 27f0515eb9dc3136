#pragma once

#include "engine/scene/Sprite.h"

// A one-off burst: flashes white, plays its eight frames and fades out where it stands.
class ExplosionSprite : public engine::Sprite
{
public:
    static constexpr const char* kFirstFrame = "main_effect_1.png";
    static constexpr const char* kFrames = "main_effect_%d.png";

    // Without its first frame it stays an empty sprite and plays nothing.
    static ExplosionSprite* create();
    bool init() override;
    const char* getTypeName() const override { return "ExplosionSprite"; }

protected:
    ExplosionSprite() = default;
};
