// Any bytes as a particle description: create() gives a system or null, and a system it gives runs,
// emits and draws for a second and a half of game time without fault.
#include "FuzzFiles.h"
#include "HeadlessDirector.h"

#include "engine/platform/Image.h"
#include "engine/scene/ParticleSystem.h"

#include <cstdlib>

using namespace engine;

namespace {

struct Setup {
    Setup()
    {
        Image dot(8, 8);
        if (!dot.savePng(files.path("dot.png")))
            std::abort();
    }
    FuzzFiles files;
    HeadlessDirector director;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    setup.files.write("effect.plist", data, size);
    ParticleSystem* system = ParticleSystem::create("effect.plist");
    if (!system)
        return 0;
    system->setSeed(uint32_t(size));
    setup.director.scene()->addChild(system);
    setup.director.stepFrames(60, 1.0f / 60);
    setup.director.stepFrames(3, 0.1f); // a slow frame, as after a stall
    if (system->getParticleCount() > system->getTotalParticles())
        std::abort();
    system->removeFromParent();
    setup.director.stepFrames(1, 0); // drains the pool
    return 0;
}
