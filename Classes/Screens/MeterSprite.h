#pragma once

#include "engine/scene/Sprite.h"

namespace engine {
class ProgressTimer;
}

// A horizontal gauge: the frame image with a bar inside it, filled from the left to a percentage.
class MeterSprite : public engine::Sprite
{
public:
    // The bar child's tag and draw order.
    static constexpr int kTagBar = 1;

    // Null when either name is null or either frame is not in the frame cache.
    static MeterSprite* create(const char* frameName, const char* barName);
    ~MeterSprite() override;
    bool initWithFrameNames(const char* frameName, const char* barName);
    const char* getTypeName() const override { return "MeterSprite"; }

    // Clamped to 0..100.
    void setPercentage(float percent);
    // 0 without a bar.
    float getPercentage() const;
    // The bar, or null.
    engine::ProgressTimer* getProgress() const;

private:
    MeterSprite() = default;
};
