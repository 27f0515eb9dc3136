/*
 * Checks the edge points and rectangle of the visible area against a 320 × 480 view, then changes
 * the frame size and reads the points again, so a value remembered from the first reading would
 * fail.
 */
#include "Classes/Utils/VisibleRect.h"

#include "GameFixture.h"

using engine::Vec2;

class VisibleRectTest : public GameFixture {
};

TEST_F(VisibleRectTest, EdgePointsOfTheVisibleArea)
{
    EXPECT_EQ(VisibleRect::getVisibleRect(), engine::Rect(0, 0, 320, 480));
    const struct {
        const char* name;
        Vec2 (*point)();
        Vec2 expected;
    } cases[] = {
        {"left", VisibleRect::left, {0, 240}},          {"right", VisibleRect::right, {320, 240}},
        {"top", VisibleRect::top, {160, 480}},          {"bottom", VisibleRect::bottom, {160, 0}},
        {"center", VisibleRect::center, {160, 240}},    {"leftTop", VisibleRect::leftTop, {0, 480}},
        {"rightTop", VisibleRect::rightTop, {320, 480}}, {"leftBottom", VisibleRect::leftBottom, {0, 0}},
        {"rightBottom", VisibleRect::rightBottom, {320, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.point(), c.expected) << c.name;
}

TEST_F(VisibleRectTest, FollowsAChangedViewAtOnce)
{
    EXPECT_EQ(VisibleRect::top(), Vec2(160, 480));
    // The width sets the scale: 640 / 320 = 2, so the height becomes 1136 / 2 = 568 and the centre
    // 284.
    m_view.setFrameSize(engine::Size(640, 1136)); // a taller phone: 320 × 568 points
    EXPECT_EQ(VisibleRect::top(), Vec2(160, 568));
    EXPECT_EQ(VisibleRect::center(), Vec2(160, 284));
}
