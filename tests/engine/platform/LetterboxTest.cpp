#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The frame keeps its shape, centred on whole pixels; a window point and its frame point map both ways.
TEST(LetterboxTest, WindowPointsAndFramePointsMapBothWays)
{
    const struct {
        Size frame, window;
        int x, y, width, height;
        Vec2 windowPoint, framePoint;
    } cases[] = {
        {{640, 960}, {640, 960}, 0, 0, 640, 960, {100, 200}, {100, 200}}, // the frame's own size
        {{640, 960}, {320, 480}, 0, 0, 320, 480, {160, 240}, {320, 480}}, // half, no bars
        {{640, 960}, {1280, 960}, 320, 0, 640, 960, {320, 0}, {0, 0}},    // wider: bars left and right
        {{640, 960}, {1280, 960}, 320, 0, 640, 960, {960, 960}, {640, 960}},
        {{640, 960}, {400, 300}, 100, 0, 200, 300, {200, 150}, {320, 480}}, // smaller and wider
        {{640, 960}, {640, 1200}, 0, 120, 640, 960, {0, 120}, {0, 0}},      // taller: bars above and below
        {{64, 32}, {100, 100}, 0, 25, 100, 50, {50, 75}, {32, 32}},         // scaled by a fraction
        {{640, 960}, {1280, 1920}, 0, 0, 1280, 1920, {2, 2}, {1, 1}},       // twice: a frame pixel per 2 × 2
        {{640, 960}, {1280, 960}, 320, 0, 640, 960, {10, 10}, {-310, 10}},  // on a bar: off the frame
    };
    for (const auto& c : cases) {
        const Letterbox box = Letterbox::fit(c.frame, c.window);
        const std::string name = std::to_string(int(c.window.width)) + "x" + std::to_string(int(c.window.height));
        EXPECT_EQ(box.x, c.x) << name;
        EXPECT_EQ(box.y, c.y) << name;
        EXPECT_EQ(box.width, c.width) << name;
        EXPECT_EQ(box.height, c.height) << name;
        EXPECT_EQ(box.toFrame(c.windowPoint), c.framePoint) << name;
        EXPECT_EQ(box.toWindow(c.framePoint), c.windowPoint) << name;
    }
}

// A window of no size (minimised on some desktops) shows nothing and maps nothing away.
TEST(LetterboxTest, AWindowOfNoSizeShowsNothing)
{
    const Letterbox box = Letterbox::fit({640, 960}, {0, 0});
    EXPECT_EQ(box.width, 0);
    EXPECT_EQ(box.height, 0);
    EXPECT_EQ(box.toFrame({5, 7}), Vec2(5, 7));
}

} // namespace
