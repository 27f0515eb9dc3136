#pragma once

#include "engine/platform/RecordingRenderer.h"
#include "engine/platform/View.h"

namespace engine {

// The director with no window and no pixels: a view of the given frame and design size, a renderer
// that records quads, and frames stepped by hand. For tests, benchmarks and fuzzing that build a scene
// and run it frame by frame.
class HeadlessDirector {
public:
    HeadlessDirector(Size frameSize, Size designSize, float contentScale);

    // Hands the view and renderer to the director, drops whatever it ran and steps the first (zero-time)
    // frame after the reset.
    void attach();
    // Drops the running scene and takes the view and renderer back.
    void detach();

    void stepFrames(int n, float dt);

    View& view() { return m_view; }
    RecordingRenderer& renderer() { return m_renderer; }

private:
    View m_view;
    RecordingRenderer m_renderer;
    float m_contentScale;
};

} // namespace engine
