/*
 * Builds a touch marker from a parent layer and checks that it takes the parent's size, stays out
 * of its child list, keeps the position and colour it is given, and adds no quads to a frame.
 */
#include "GameFixture.h"

#include "Classes/Game/TouchPoint.h"
#include "engine/scene/Layer.h"

class TouchPointTest : public GameFixture {};

TEST_F(TouchPointTest, CoversItsParentFromTheBottomLeftWithoutJoiningIt)
{
    engine::Layer* parent = engine::Layer::create();
    parent->setContentSize(engine::Size(320, 480));
    TouchPoint* marker = TouchPoint::touchPointWithParent(parent);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getContentSize(), engine::Size(320, 480));
    EXPECT_EQ(marker->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(marker->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(marker->getTouchPos(), engine::Vec2(0, 0));
    EXPECT_EQ(marker->getTouchColor(), engine::Color3B::BLACK);

    marker->setTouchPos(engine::Vec2(12, 34));
    marker->setTouchColor(engine::Color3B(0, 255, 0));
    EXPECT_EQ(marker->getTouchPos(), engine::Vec2(12, 34));
    EXPECT_EQ(marker->getTouchColor(), engine::Color3B(0, 255, 0));
    // A marker only carries the finger: it draws nothing.
    parent->addChild(marker);
    // The marker has to hang under the running scene before the frame is stepped, or the empty
    // quad list would say nothing about it.
    runScene()->addChild(parent);
    stepFrames(1);
    EXPECT_TRUE(m_renderer.getQuads().empty());
}

TEST_F(TouchPointTest, NeedsAParent)
{
    EXPECT_EQ(TouchPoint::touchPointWithParent(nullptr), nullptr);
}
