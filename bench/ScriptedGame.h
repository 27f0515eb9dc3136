#pragma once

#include "engine/platform/View.h"

#include <filesystem>
#include <string>

namespace engine {
class Renderer;
}

namespace bench {

// The game as start-up leaves it, headless at 640 × 960 (resources, silent sound, a settings file of
// its own), playing one of its scenes by script. The same scene begun again plays the same frames:
// the session clock, the settings and the frame count start afresh each time.
class ScriptedGame {
public:
    enum class Scene {
        Run,    // a climbing run: jumps, spins, scrolling, recycled floors, enemies, footsteps
        Death,  // the same run to its death, the fall and the fade into the result screen's shower
        Title,  // the title screen
        Result, // the result screen of a run of 42 floors, its shower falling
    };
    static const char* nameOf(Scene scene);

    // What one frame changed: a frame that does none of these is a steady frame.
    struct Changes {
        bool nodes = false;  // nodes were added or removed (a spawn, a recycle, an effect, a new scene)
        bool floors = false; // a floor was recycled to the top
        bool score = false;  // the score changed, and its label with it
        bool any() const { return nodes || floors || score; }
    };

    explicit ScriptedGame(engine::Renderer* renderer);
    ~ScriptedGame();

    // Drops what runs and starts the scene from its first frame, drawing through the renderer.
    void begin(Scene scene, engine::Renderer* renderer);
    // The input due, then one 1/60 s frame of the director. Only the director's frame is timed.
    Changes step(double* seconds = nullptr);
    int frame() const { return m_frame; }
    // The run's fighter has died (Run and Death only).
    bool isDead() const;

private:
    void input();

    engine::View m_view;
    std::filesystem::path m_dataDir;
    Scene m_scene = Scene::Title;
    int m_frame = 0;
    int m_nextMove = 0;
    int m_nextSpin = 0;
};

// Nodes in the running scene.
int countNodes();

} // namespace bench
