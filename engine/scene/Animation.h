#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace engine {

class SpriteFrame;

// A frame sequence for a sprite: each frame shows for the same delay; the sequence plays `loops`
// times, and the sprite may get back the frame it showed before.
class Animation : public Ref {
public:
    // Null frames (names the atlases do not hold) are left out.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    // One pass over the frames: frame count × delay (the loops not included).
    float getDuration() const { return float(m_frames.size()) * m_delayPerUnit; }

private:
    Animation(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delayPerUnit;
    unsigned m_loops;
    bool m_restoreOriginalFrame = false;
};

} // namespace engine
