/*
 * Checks how View fits a design size to a frame's width, and how it turns frame pixels into design
 * points.
 */
#include "engine/platform/View.h"

#include <gtest/gtest.h>

using engine::Size;
using engine::Vec2;
using engine::View;

TEST(ViewTest, FixedWidthKeepsTheDesignWidthAndRoundsTheVisibleHeightUp)
{
    struct Case {
        Size frame, design, visible;
        float scale;
    };
    // The scale is frame width over design width, and the visible height is frame height over
    // scale: 640 / 320 = 2 and 1136 / 2 = 568.
    const Case cases[] = {
        {{640, 960}, {320, 480}, {320, 480}, 2},
        {{640, 1136}, {320, 480}, {320, 568}, 2},
        {{1080, 1920}, {320, 480}, {320, 569}, 3.375f}, // 568.9 rounds up
        {{960, 640}, {480, 320}, {480, 320}, 2},
    };
    for (const Case& c : cases) {
        View view("t", c.frame);
        view.setDesignResolutionSize(c.design.width, c.design.height);
        EXPECT_EQ(view.getVisibleSize(), c.visible) << c.frame.width << "x" << c.frame.height;
        EXPECT_FLOAT_EQ(view.getScale(), c.scale);
        EXPECT_EQ(view.getVisibleOrigin(), Vec2::ZERO);
    }
}

TEST(ViewTest, PixelsFromTheTopLeftBecomeDesignPointsFromTheBottomLeft)
{
    View view("t", Size(640, 1136));
    view.setDesignResolutionSize(320, 480);
    EXPECT_EQ(view.pixelToDesign(Vec2(0, 1136)), Vec2(0, 0));
    EXPECT_EQ(view.pixelToDesign(Vec2(640, 0)), Vec2(320, 568));
    // At scale 2, x is 100 / 2 = 50 and y is (1136 - 136) / 2 = 500.
    EXPECT_EQ(view.pixelToDesign(Vec2(100, 136)), Vec2(50, 500));
}
