// Any bytes as a particle description: create() gives a system or null, and a system it gives runs,
// emits and draws for a second and a half of game time without fault.
#include "FuzzStage.h"

#include "engine/scene/ParticleSystem.h"

#include <cstdlib>

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzStage stage("dot.png", 8, 8);
    stage.files.write("effect.plist", data, size);
    ParticleSystem* system = ParticleSystem::create("effect.plist");
    if (!system)
        return 0;
    system->setSeed(uint32_t(size));
    stage.scene()->addChild(system);
    stage.stepFrames(60, 1.0f / 60);
    stage.stepFrames(3, 0.1f); // a slow frame, as after a stall
    if (system->getParticleCount() > system->getTotalParticles())
        std::abort();
    system->removeFromParent();
    stage.stepFrames(1, 0); // drains the pool
    return 0;
}
