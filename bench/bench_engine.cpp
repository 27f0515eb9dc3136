// Steps a scene of 2,000 sprites, each running a repeat-forever sequence of eased moves and a frame
// animation, through the headless director; and the same scene while a per-frame update takes a tenth of
// the sprites off the scene and puts them back (nodes leaving the tree are released through the pool).
// Reports time per frame and heap allocations per steady-state frame (which must be 0).
#include "HeadlessFrames.h"

#include "engine/actions/Animate.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Image.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kSprites = 2000;

Animation* makeRunAnimation()
{
    Texture* texture = Texture::create(Image(128, 32));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(SpriteFrame::create(texture, Rect(float(i * 32), 0, 32, 32)));
    return Animation::createWithSpriteFrames(frames, 0.1f);
}

Scene* buildScene()
{
    Scene* scene = Scene::create();
    Animation* run = makeRunAnimation();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrame(run->getFrames()[0].get());
        sprite->setPosition(float(i % 40) * 8, float(i / 40) * 9);
        const float d = 0.5f + float(i % 7) * 0.1f;
        sprite->runAction(RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(d, Vec2(40, 0))),
                                                                 EaseSineIn::create(MoveBy::create(d, Vec2(0, 20))),
                                                                 EaseSineOut::create(MoveBy::create(d, Vec2(-40, -20))))));
        sprite->runAction(RepeatForever::create(Animate::create(run)));
        scene->addChild(sprite);
    }
    return scene;
}

// Every frame, takes every tenth child of its scene off and adds it back, actions kept.
class Shuffler : public Node {
public:
    static Shuffler* create()
    {
        auto* shuffler = new Shuffler();
        return autoreleased(shuffler, shuffler->init());
    }
    void onEnter() override
    {
        Node::onEnter();
        const std::vector<Node*>& children = getParent()->getChildren();
        for (size_t i = 0; i < children.size(); i += 10)
            if (children[i] != this)
                m_moving.emplace_back(children[i]);
        scheduleUpdate();
    }
    void update(float) override
    {
        for (const RefPtr<Node>& node : m_moving) {
            node->removeFromParentAndCleanup(false);
            getParent()->addChild(node.get());
        }
    }

private:
    std::vector<RefPtr<Node>> m_moving;
};

void BM_SteppedFrame(benchmark::State& state)
{
    bench::HeadlessFrames frames;
    Scene* scene = buildScene();
    if (state.range(0))
        scene->addChild(Shuffler::create());
    frames.measure(state, scene);
    state.counters["quads"] = double(frames.renderer().getQuads().size());
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
}

} // namespace

BENCHMARK(BM_SteppedFrame)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
