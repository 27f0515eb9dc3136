/*
 * Checks how the input layer turns touches on the screen into reports to its delegate, first for
 * the tap that starts a run and then for steering. Touches mostly go in through the director's
 * event dispatcher, and a recording delegate turns what comes out into strings that are compared
 * in order. Taking the record also empties it, so an expectation covers just the reports since the
 * previous one. The lists of fingers are static on InputLayer and shared between layers, which is
 * why making a new layer has to clear them.
 */
#include "RunFixture.h"

#include "Classes/Game/InputLayer.h"
#include "Classes/Game/TouchDelegate.h"
#include "Classes/Game/TouchPoint.h"
#include "engine/input/EventDispatcher.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes down every report, in order, as "name arguments".
class RecordingDelegate : public TouchDelegate {
public:
    // Statuses are written as numbers: in the expected strings 1 is none, 2 is left and 4 is
    // right.
    void setTouchStatus(InputLayer::TouchStatus status) override { add("setTouchStatus", int(status)); }
    void changeTouchStatus(InputLayer::TouchStatus status) override { add("changeTouchStatus", int(status)); }
    void changeTouchMoved(engine::Vec2 delta) override { add("changeTouchMoved", delta); }
    void touchBegan(engine::Vec2 p) override { add("touchBegan", p); }
    void touchMoved(engine::Vec2 p) override { add("touchMoved", p); }
    void touchEnded(engine::Vec2 p) override { add("touchEnded", p); }
    void touchesBegan(const std::vector<engine::Touch>& touches) override { add("touchesBegan", touches); }
    void touchesMoved(const std::vector<engine::Touch>& touches) override { add("touchesMoved", touches); }
    void touchesEnded(const std::vector<engine::Touch>& touches) override { add("touchesEnded", touches); }

    // The reports since the last call.
    std::vector<std::string> take() { return std::exchange(m_calls, {}); }

private:
    void add(const char* name, int value) { m_calls.push_back(std::string(name) + " " + std::to_string(value)); }
    void add(const char* name, engine::Vec2 p)
    {
        // A stream prints a whole float without decimals, as in "touchBegan 100,300";
        // std::to_string would write 100.000000 and the expected strings would not match.
        std::ostringstream out;
        out << name << " " << p.x << "," << p.y;
        m_calls.push_back(out.str());
    }
    void add(const char* name, const std::vector<engine::Touch>& touches)
    {
        // Just the ids are written, in the order of the event, so touches 0 and 1 together give
        // "touchesBegan 0 1".
        std::string ids;
        for (const engine::Touch& touch : touches)
            ids += " " + std::to_string(touch.getId());
        m_calls.push_back(name + ids);
    }

    std::vector<std::string> m_calls;
};

using Calls = std::vector<std::string>;

class InputLayerTest : public RunFixture {
protected:
    InputLayer* input() const { return gameLayer()->getInputLayer(); }

    // The game's own input layer, reporting to the recorder instead of the playfield.
    InputLayer* listen()
    {
        input()->setTouchDelegate(&m_delegate);
        return input();
    }

    static void touchMove(engine::Vec2 point, int id = 0)
    {
        // Going through the dispatcher brings the layer's enabled state and touch mode into play,
        // which a direct call to its handlers would bypass. The id ties a move to the finger put
        // down with the same id.
        director()->getEventDispatcher()->dispatchTouchMoved(id, point);
    }

    static std::vector<TouchPoint*> markers(const InputLayer* layer)
    {
        // The cast picks the markers out from any other children. They come in child order and
        // still belong to the layer.
        std::vector<TouchPoint*> found;
        for (engine::Node* child : layer->getChildren())
            if (auto* marker = dynamic_cast<TouchPoint*>(child))
                found.push_back(marker);
        return found;
    }

    RecordingDelegate m_delegate;
};

TEST_F(InputLayerTest, IsMadeListeningOneTouchAtATimeWithNoStatusYet)
{
    InputLayer* layer = InputLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getTouchMode(), engine::Layer::TouchMode::OneByOne);
    EXPECT_TRUE(layer->isSwallowsTouches());
    EXPECT_EQ(layer->getTouchStatus(), InputLayer::TOUCH_STATUS_NONE);
    EXPECT_EQ(layer->getTouchDelegate(), nullptr);
    EXPECT_FALSE(layer->isInGame());
}

TEST_F(InputLayerTest, TheFirstTouchToComeUpStartsTheRunAndReachesNobody)
{
    runGame();
    listen();
    touchDown(kNeutralPoint);
    // The press alone must not start the run; the release does. Both are kept from the delegate,
    // and the status stays as it was.
    EXPECT_FALSE(scene()->getIsGameStart());
    touchUp(kNeutralPoint);
    EXPECT_TRUE(scene()->getIsGameStart());
    EXPECT_TRUE(input()->isInGame());
    EXPECT_EQ(m_delegate.take(), Calls{});
    EXPECT_EQ(input()->getTouchStatus(), InputLayer::TOUCH_STATUS_NONE);

    tap(kNeutralPoint);
    // Three reports for the press and three for the release: the touch, the status and the change
    // of status.
    EXPECT_EQ(m_delegate.take().size(), 6u);
}

TEST_F(InputLayerTest, WithoutADelegateTheStartTapStillStartsTheRun)
{
    runGame();
    // The layer starts the run through the scene, not the delegate, and it keeps its own status
    // even when nobody is told of it.
    input()->setTouchDelegate(nullptr);
    tap(kNeutralPoint);
    EXPECT_TRUE(scene()->getIsGameStart());
    touchDown(engine::Vec2(250, 300));
    EXPECT_EQ(input()->getTouchStatus(), InputLayer::TOUCH_STATUS_RIGHT);
}

TEST_F(InputLayerTest, DuringTheRunTouchesAreReportedWithTheirHalfAndMovement)
{
    startRun();
    listen();
    touchDown(engine::Vec2(100, 300));
    // The order matters: the touch itself, then the status, then the change, which is sent because
    // the status was NONE before.
    EXPECT_EQ(m_delegate.take(), (Calls{"touchBegan 100,300", "setTouchStatus 2", "changeTouchStatus 2"}));
    // Nothing has moved before: the first movement is none.
    touchMove(engine::Vec2(110, 305));
    EXPECT_EQ(m_delegate.take(), (Calls{"touchMoved 110,305", "setTouchStatus 2", "changeTouchMoved 0,0"}));
    // Crossing the centre changes the status from 2 to 4. The movement is counted from the last
    // move: 200 - 110 = 90 and 310 - 305 = 5.
    touchMove(engine::Vec2(200, 310));
    EXPECT_EQ(m_delegate.take(), (Calls{"touchMoved 200,310", "setTouchStatus 4", "changeTouchStatus 4",
                                        "changeTouchMoved 90,5"}));
    touchUp(engine::Vec2(200, 310));
    EXPECT_EQ(m_delegate.take(), (Calls{"touchEnded 200,310", "setTouchStatus 1", "changeTouchStatus 1"}));

    // The next finger's first movement is measured from where the last one moved to.
    touchDown(engine::Vec2(150, 300), 1);
    m_delegate.take();
    // Lifting a finger does not clear the last moved-to point, (200, 310), so this gives 160 - 200
    // = -40 and 300 - 310 = -10. The press at (150, 300) plays no part.
    touchMove(engine::Vec2(160, 300), 1);
    EXPECT_EQ(m_delegate.take().back(), "changeTouchMoved -40,-10");
}

TEST_F(InputLayerTest, TheMiddleOfTheScreenCountsAsTheLeftHalfAndOnlyChangesAreReportedAsSuch)
{
    startRun();
    InputLayer* layer = listen();
    const float half = 0.5f * director()->getWinSize().width;
    const struct {
        float x;
        bool touching;
        InputLayer::TouchStatus status;
    } cases[] = {
        {half, true, InputLayer::TOUCH_STATUS_LEFT},
        {half + 0.01f, true, InputLayer::TOUCH_STATUS_RIGHT},
        {0, true, InputLayer::TOUCH_STATUS_LEFT},
        {half + 0.01f, false, InputLayer::TOUCH_STATUS_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        layer->setTouchStatus(engine::Vec2(c.x, 300), c.touching);
        EXPECT_EQ(layer->getTouchStatus(), c.status);
    }
    m_delegate.take();
    // The last case left the status at NONE, so the first call is a change to LEFT; the second
    // stays in the left half and is reported without one.
    layer->setTouchStatus(engine::Vec2(10, 300), true);
    layer->setTouchStatus(engine::Vec2(20, 300), true);
    EXPECT_EQ(m_delegate.take(), (Calls{"setTouchStatus 2", "changeTouchStatus 2", "setTouchStatus 2"}));
}

TEST_F(InputLayerTest, AfterTheRunTouchesAreIgnoredAndNoSecondRunStarts)
{
    startRun();
    listen();
    scene()->setIsGameOver(true);
    // So that a second start would show.
    scene()->setIsGameStart(false);
    // Neither the delegate nor the scene may react: the game-over flag has to win over the cleared
    // start flag.
    tap(kNeutralPoint);
    EXPECT_EQ(m_delegate.take(), Calls{});
    EXPECT_FALSE(scene()->getIsGameStart());
}

TEST_F(InputLayerTest, SwitchedOffItHearsNothingNotEvenTheStartTap)
{
    runGame();
    input()->setTouchEnabled(false);
    EXPECT_FALSE(input()->isTouchEnabled());
    tap(kNeutralPoint);
    EXPECT_FALSE(scene()->getIsGameStart());
    input()->setTouchEnabled(true);
    tap(kNeutralPoint);
    EXPECT_TRUE(scene()->getIsGameStart());
}

TEST_F(InputLayerTest, WithoutAGameSceneTouchesAreIgnored)
{
    // A plain engine scene takes the stage, so scene() gives null and the layer has to get through
    // a whole tap without a game to ask.
    director()->runWithScene(engine::Scene::create());
    stepFrames(1);
    ASSERT_EQ(scene(), nullptr);
    InputLayer* layer = InputLayer::create();
    layer->setTouchDelegate(&m_delegate);
    director()->getRunningScene()->addChild(layer);
    tap(kNeutralPoint);
    EXPECT_EQ(m_delegate.take(), Calls{});
    EXPECT_FALSE(layer->isInGame());
}

TEST_F(InputLayerTest, AllAtOnceItMarksEveryFingerAndReportsTheMostRecentOne)
{
    startRun();
    InputLayer* layer = listen();
    // A new layer listens to one touch at a time, so the mode is changed here. From now on an
    // event gives the list report first, then the single-touch reports for the most recent finger.
    layer->setTouchMode(engine::Layer::TouchMode::AllAtOnce);
    const engine::Vec2 first(100, 300);
    const engine::Vec2 second(250, 320);

    touchDown(first, 0);
    touchDown(second, 1);
    EXPECT_EQ(m_delegate.take(), (Calls{"touchesBegan 0", "touchBegan 100,300", "setTouchStatus 2",
                                        "changeTouchStatus 2", "touchesBegan 1", "touchBegan 250,320",
                                        "setTouchStatus 4", "changeTouchStatus 4"}));
    EXPECT_EQ(InputLayer::getTouchIds(), (std::vector<int>{0, 1}));
    // These pointers are good while their fingers are down. Do not read marks[1] after finger 1
    // lifts, since its marker then leaves the layer.
    const std::vector<TouchPoint*> marks = markers(layer);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->getTouchPos(), first);
    EXPECT_EQ(marks[0]->getTouchColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(marks[0]->getLocalZOrder(), InputLayer::kTouchPointZOrder);
    EXPECT_EQ(marks[1]->getTouchPos(), second);
    EXPECT_EQ(marks[1]->getTouchColor(), engine::Color3B(0, 0, 255));

    // The older finger moves: its marker follows, the report stays with the newer one.
    touchMove(engine::Vec2(90, 290), 0);
    EXPECT_EQ(marks[0]->getTouchPos(), engine::Vec2(90, 290));
    // Finger 1 is reported again from its stored point, and as it has not moved the movement is
    // 0,0.
    EXPECT_EQ(m_delegate.take(), (Calls{"touchesMoved 0", "touchMoved 250,320", "setTouchStatus 4",
                                        "changeTouchMoved 0,0"}));

    // Lifting the newer finger hands the report back to the one still down.
    touchUp(second, 1);
    // The hand-over comes as a new touchBegan at finger 0's moved-to point, with no touchEnded,
    // because a finger is still down.
    EXPECT_EQ(m_delegate.take(), (Calls{"touchesEnded 1", "touchBegan 90,290", "setTouchStatus 2",
                                        "changeTouchStatus 2"}));
    EXPECT_EQ(markers(layer).size(), 1u);
    touchUp(engine::Vec2(80, 280), 0);
    // The end carries the last stored point, 90,290, and not the place where the finger lifted,
    // 80,280.
    EXPECT_EQ(m_delegate.take(), (Calls{"touchesEnded 0", "touchEnded 90,290", "setTouchStatus 1",
                                        "changeTouchStatus 1"}));
    EXPECT_TRUE(markers(layer).empty());
    EXPECT_TRUE(InputLayer::getTouchPoints().empty());
    EXPECT_TRUE(InputLayer::getTouchIds().empty());
}

TEST_F(InputLayerTest, FingersBeyondTheFifthTakeTheColoursRoundAgain)
{
    startRun();
    InputLayer* layer = listen();
    const engine::Color3B colours[] = {{255, 255, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 0, 255}};
    std::vector<engine::Touch> touches;
    for (int id = 0; id < 12; ++id)
        touches.emplace_back(id, engine::Vec2(float(10 * id), 300));
    // One event brings all twelve fingers, handed straight to the handler, so the touch mode does
    // not matter. Finger 11, for example, takes colours[11 % 5], the second colour.
    layer->onTouchesBegan(touches);
    ASSERT_EQ(InputLayer::getTouchPoints().size(), 12u);
    for (int id = 0; id < 12; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(InputLayer::getTouchPoints().at(id)->getTouchColor(), colours[id % 5]);
        EXPECT_EQ(InputLayer::touchColorForId(id), colours[id % 5]);
    }
    // The report is the last finger of the event.
    EXPECT_EQ(m_delegate.take().at(1), "touchBegan 110,300");
}

TEST_F(InputLayerTest, AnEndForAFingerWithNoMarkerIsSkipped)
{
    startRun();
    InputLayer* layer = listen();
    layer->onTouchesBegan({engine::Touch(3, engine::Vec2(40, 300))});
    m_delegate.take();
    // Finger 9 did not begin here, so no marker goes, yet the list report is still passed on. The
    // status was already LEFT, so no changeTouchStatus follows.
    layer->onTouchesEnded({engine::Touch(9, engine::Vec2(250, 300))});
    // Finger 3 is still down and still the one reported.
    EXPECT_EQ(m_delegate.take(), (Calls{"touchesEnded 9", "touchBegan 40,300", "setTouchStatus 2"}));
    EXPECT_EQ(InputLayer::getTouchIds(), std::vector<int>{3});
}

TEST_F(InputLayerTest, ANewInputLayerStartsWithNoFingersDown)
{
    startRun();
    InputLayer* layer = listen();
    layer->onTouchesBegan({engine::Touch(0, engine::Vec2(40, 300)), engine::Touch(1, engine::Vec2(60, 300))});
    ASSERT_EQ(InputLayer::getTouchPoints().size(), 2u);
    // The first layer still has two fingers down, but the lists are shared, so making a second
    // layer empties them for both.
    ASSERT_NE(InputLayer::create(), nullptr);
    EXPECT_TRUE(InputLayer::getTouchPoints().empty());
    EXPECT_TRUE(InputLayer::getTouchIds().empty());
}

} // namespace
