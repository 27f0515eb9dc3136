/*
 * Checks the sizes and scales that GameViewHelper derives from the view, and that the matching
 * CommonFunction calls agree. Background and native scale are worked out on first use and then
 * kept, so the fixture resets the helper before and after each test, and a case that compares
 * several windows resets it in between. Orientation is not kept and follows the view at once.
 */
#include "Classes/Utils/GameViewHelper.h"

#include "Classes/Utils/CommonFunction.h"
#include "GameFixture.h"
#include "engine/scene/Label.h"

using engine::Size;
using engine::Vec2;

class GameViewHelperTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        GameViewHelper::reset();
    }

    void TearDown() override
    {
        // Drops the scales kept from this test's window, so that none reaches a later suite.
        GameViewHelper::reset();
        GameFixture::TearDown();
    }

    // A window of exactly these points: the design is as wide as the frame.
    void useWindow(float width, float height)
    {
        m_view.setFrameSize(Size(width, height));
        m_view.setDesignResolutionSize(width, height);
    }
};

TEST_F(GameViewHelperTest, BackgroundScaleFollowsTheWindowsOrientation)
{
    // Each axis is scaled on its own, from a base of 320 × 480 in portrait and 480 × 320 in
    // landscape: a 640 × 1136 window gives 640 / 320 = 2 and 1136 / 480.
    const struct {
        Size window;
        Vec2 scale;
    } cases[] = {
        {{640, 1136}, {2, 1136.0f / 480}},
        {{1136, 640}, {1136.0f / 480, 2}},
        {{320, 480}, {1, 1}},
        {{500, 500}, {500.0f / 480, 500.0f / 320}}, // square counts as landscape
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
        // Without this, the scale of the first window would come back for the others too.
        GameViewHelper::reset();
        useWindow(c.window.width, c.window.height);
        EXPECT_EQ(GameViewHelper::getBGScaleRate(), c.scale);
        EXPECT_EQ(CommonFunction::getBGScaleRate(), Size(c.scale.x, c.scale.y));
    }
}

TEST_F(GameViewHelperTest, ScaleFactorsAreWorkedOutOnce)
{
    useWindow(640, 1136);
    const Vec2 background = GameViewHelper::getBGScaleRate();
    const Vec2 native = GameViewHelper::getNativeScreenScale();
    EXPECT_EQ(native, Vec2(1, 1));

    // The window is turned without a reset, so the values from the first calls must come back.
    m_view.setFrameSize(Size(1136, 640));
    EXPECT_EQ(GameViewHelper::getBGScaleRate(), background);
    EXPECT_EQ(GameViewHelper::getNativeScreenScale(), native);
}

TEST_F(GameViewHelperTest, NativeScaleIsPointsPerDevicePixelAndLogsItsInputsOnce)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GameViewHelper::getNativeScreenScale(), Vec2(0.5f, 0.5f)); // 640 × 960 pixels, 320 × 480 points
    // The kept value is returned, so the log below holds one pair of lines and not two.
    GameViewHelper::getNativeScreenScale();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "native framesize = 640.000000 960.000000\nvisible size = 320.000000 480.000000\n");
}

TEST_F(GameViewHelperTest, NativeScaleWaitsForADeviceSurface)
{
    // A frame of zero size gives no divisor. The zero result is not kept, so the next call works
    // the scale out once a size is known.
    m_view.setFrameSize(Size(0, 0));
    EXPECT_EQ(GameViewHelper::getNativeScreenScale(), Vec2::ZERO);
    m_view.setFrameSize(Size(640, 960));
    EXPECT_EQ(GameViewHelper::getNativeScreenScale(), Vec2(0.5f, 0.5f));
}

TEST_F(GameViewHelperTest, AdvertisingBannerHeight)
{
    EXPECT_EQ(GameViewHelper::getAdHeight(), 50.0f);
    EXPECT_EQ(CommonFunction::getAdHeight(), 50.0f);
}

TEST_F(GameViewHelperTest, PortraitOnlyWhenStrictlyTaller)
{
    const struct {
        Size window;
        bool portrait;
    } cases[] = {{{320, 480}, true}, {{480, 320}, false}, {{400, 400}, false}};
    for (const auto& c : cases) {
        // No reset is needed between windows, as the orientation is read anew on each call.
        useWindow(c.window.width, c.window.height);
        EXPECT_EQ(GameViewHelper::isOrientationPortrait(), c.portrait) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(CommonFunction::isOrientationPortrait(), c.portrait);
    }
}

TEST_F(GameViewHelperTest, FontSizeChangesToWholePoints)
{
    engine::Label* label = engine::Label::createWithTTF("12 階", "PixelMplus12-Regular.ttf", 24);
    ASSERT_NE(label, nullptr);
    const float height = label->getContentSize().height;
    GameViewHelper::changeLabelTTFFontSize(label, 17.9f);
    // The fraction is cut off, not rounded: 17.9 becomes 17. The smaller height below shows that
    // the text was laid out again.
    EXPECT_EQ(label->getStyle().fontSize, 17.0f);
    EXPECT_EQ(label->getStyle().fontFile, "PixelMplus12-Regular.ttf");
    EXPECT_LT(label->getContentSize().height, height);
    // A null label is ignored.
    GameViewHelper::changeLabelTTFFontSize(nullptr, 12);
}
