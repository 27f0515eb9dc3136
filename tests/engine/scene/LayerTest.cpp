/*
 * Sends touches and keys through the event dispatcher to layers in a running scene and compares
 * which handlers were called, in which order. LoggingLayer writes each call to the fixture's log
 * under the layer's name, so one log shows how a touch travels between layers. Layers start deaf:
 * a test has to switch touch or keypad on before anything arrives. A layer added later lies on top
 * and hears a touch first.
 */
#include "EngineFixture.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Logs every handler call as "name.handler"; claims one-by-one touches when told to.
class LoggingLayer : public Layer {
public:
    static LoggingLayer* create(const std::string& name, Log* log, bool claims = true)
    {
        auto* layer = new LoggingLayer();
        layer->m_name = name;
        layer->m_log = log;
        layer->m_claims = claims;
        return autoreleased(layer, layer->init());
    }

    // The comma operator logs first and then returns the claim, so a refused touch still shows up
    // as "began".
    bool onTouchBegan(const Touch&) override { return note("began"), m_claims; }
    void onTouchMoved(const Touch&) override { note("moved"); }
    void onTouchEnded(const Touch&) override { note("ended"); }
    void onTouchCancelled(const Touch&) override { note("cancelled"); }
    void onTouchesBegan(const std::vector<Touch>&) override { note("all-began"); }
    void onTouchesMoved(const std::vector<Touch>&) override { note("all-moved"); }
    void onTouchesEnded(const std::vector<Touch>&) override { note("all-ended"); }
    void onTouchesCancelled(const std::vector<Touch>&) override { note("all-cancelled"); }
    void onKeyReleased(KeyCode key) override { note("key" + std::to_string(static_cast<int>(key))); }

private:
    void note(const std::string& what) { m_log->push_back(m_name + "." + what); }

    std::string m_name;
    Log* m_log = nullptr;
    bool m_claims = true;
};

class LayerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_scene = runScene();
    }

    LoggingLayer* addLayer(const std::string& name, bool claims = true)
    {
        LoggingLayer* layer = LoggingLayer::create(name, &m_log, claims);
        m_scene->addChild(layer);
        return layer;
    }

    static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // Plays one complete touch with id 0, ending in a lift or a cancel. Move and end are
    // dispatched even if nobody claimed the start, which lets tests check that they go unheard.
    void touch(bool cancel = false)
    {
        dispatcher()->dispatchTouchBegan(0, Vec2(10, 10));
        dispatcher()->dispatchTouchMoved(0, Vec2(12, 10));
        if (cancel)
            dispatcher()->dispatchTouchCancelled(0, Vec2(12, 10));
        else
            dispatcher()->dispatchTouchEnded(0, Vec2(12, 10));
    }

    Scene* m_scene = nullptr;
    Log m_log;
};

} // namespace

TEST_F(LayerTest, TouchesAreOffUntilSwitchedOnAndSwitchingTwiceRegistersOnce)
{
    LoggingLayer* layer = addLayer("layer");
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getTouchMode(), Layer::TouchMode::OneByOne);
    EXPECT_TRUE(layer->isSwallowsTouches());
    touch();
    EXPECT_TRUE(m_log.empty());

    layer->setTouchEnabled(true);
    layer->setTouchEnabled(true);
    EXPECT_TRUE(layer->isTouchEnabled());
    touch();
    touch(true);
    // Each handler appears once per event although touch was enabled twice; a second registration
    // would have doubled the entries.
    EXPECT_EQ(m_log, (Log{"layer.began", "layer.moved", "layer.ended", "layer.began", "layer.moved",
                          "layer.cancelled"}));

    m_log.clear();
    layer->setTouchEnabled(false);
    layer->setTouchEnabled(false);
    EXPECT_FALSE(layer->isTouchEnabled());
    touch();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(LayerTest, OneByOneFollowsOnlyAClaimedTouchAndSwallowsItUnlessTold)
{
    struct Case {
        bool claims, swallows;
        Log expected;
    };
    // In the first case top claims and swallows, so low hears nothing. In the second both follow
    // the touch, top first. In the third top refuses, so swallowing has no effect: low gets the
    // touch and top hears no more of it.
    const Case cases[] = {
        {true, true, {"top.began", "top.moved", "top.ended"}},
        {true, false, {"top.began", "low.began", "top.moved", "low.moved", "top.ended", "low.ended"}},
        {false, true, {"top.began", "low.began", "low.moved", "low.ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.claims) + std::to_string(c.swallows));
        m_log.clear();
        // Takes away the previous case's layers; otherwise their listeners would still answer and
        // add entries to the log.
        m_scene->removeAllChildren();
        addLayer("low")->setTouchEnabled(true);
        LoggingLayer* top = addLayer("top", c.claims);
        top->setTouchEnabled(true);
        top->setSwallowsTouches(c.swallows); // also while already listening
        EXPECT_EQ(top->isSwallowsTouches(), c.swallows);
        touch();
        EXPECT_EQ(m_log, c.expected);
    }
}

TEST_F(LayerTest, AllAtOnceModeDeliversToTheTouchesHandlersAndSwitchesWhileOn)
{
    // This layer refuses one-by-one touches. All-at-once delivery asks for no claim, so the moves
    // and ends arrive regardless.
    LoggingLayer* layer = addLayer("layer", false);
    layer->setTouchMode(Layer::TouchMode::AllAtOnce);
    layer->setTouchEnabled(true);
    touch();
    touch(true);
    EXPECT_EQ(m_log, (Log{"layer.all-began", "layer.all-moved", "layer.all-ended", "layer.all-began",
                          "layer.all-moved", "layer.all-cancelled"}));

    m_log.clear();
    layer->setTouchMode(Layer::TouchMode::OneByOne); // re-registers: one listener, the new kind
    touch();
    // Only the start is heard, as the layer refuses the touch. An old listener left behind would
    // have added "all-began" here.
    EXPECT_EQ(m_log, (Log{"layer.began"}));
}

TEST_F(LayerTest, TheDefaultHandlersClaimNothing)
{
    Layer* plain = Layer::create();
    m_scene->addChild(plain);
    plain->setTouchEnabled(true);
    plain->setKeypadEnabled(true);
    addLayer("low", false)->setTouchEnabled(true);
    touch();
    // The base key handler has to cope with a release too; nothing is expected in the log for it.
    dispatcher()->dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(m_log, (Log{"low.began"})); // the plain layer above did not claim and swallow it
}

TEST_F(LayerTest, KeyReleasesReachTheLayerWhileTheKeypadIsOn)
{
    LoggingLayer* layer = addLayer("layer");
    dispatcher()->dispatchKey(KeyCode::Back, false);
    layer->setKeypadEnabled(true);
    layer->setKeypadEnabled(true);
    EXPECT_TRUE(layer->isKeypadEnabled());
    dispatcher()->dispatchKey(KeyCode::Back, true); // presses are not released keys
    dispatcher()->dispatchKey(KeyCode::Back, false);
    layer->setKeypadEnabled(false);
    EXPECT_FALSE(layer->isKeypadEnabled());
    dispatcher()->dispatchKey(KeyCode::Back, false);
    // Of the four dispatches only the release sent while the keypad was on is logged, and once,
    // despite the double enable. The 6 is the numeric value of KeyCode::Back.
    EXPECT_EQ(m_log, (Log{"layer.key6"}));
}

TEST_F(LayerTest, TheListenersGoWithTheLayer)
{
    LoggingLayer* layer = addLayer("layer");
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    m_scene->removeChild(layer);
    stepFrames(1); // the layer is destroyed here
    // The layer no longer exists, so a listener left registered would call into a destroyed
    // object.
    touch();
    dispatcher()->dispatchKey(KeyCode::Back, false);
    EXPECT_TRUE(m_log.empty());
}
