#include "EngineFixture.h"

#include "engine/scene/Label.h"

using namespace engine;

namespace {

const char* kFont = "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf";

class LabelTest : public EngineFixture {
protected:
    // The texture the label drew with in the last frame.
    TextureHandle drawnTexture() const
    {
        const auto& quads = m_renderer.getQuads();
        return quads.empty() ? nullptr : quads.back().texture;
    }
};

TEST_F(LabelTest, ContentSizeIsTheRenderedTextInPoints)
{
    Label* shortLabel = Label::createWithTTF("SCORE", kFont, 16);
    Label* longLabel = Label::createWithTTF("SCORE 12345", kFont, 16);
    const Size s = shortLabel->getContentSize();
    EXPECT_GT(s.width, 16);
    EXPECT_GT(longLabel->getContentSize().width, s.width);
    // Text is drawn at twice the point size: the same height as a 32-point label at scale 1.
    EXPECT_GT(s.height, 16);
    EXPECT_LT(s.height, 32);
    EXPECT_EQ(shortLabel->getAnchorPoint(), Vec2(0.5f, 0.5f));

    shortLabel->enableOutline(Color4B(0, 0, 0, 255), 2);
    EXPECT_FLOAT_EQ(shortLabel->getContentSize().width, s.width + 4);
    EXPECT_FLOAT_EQ(shortLabel->getContentSize().height, s.height + 4);

    Label* boxed = Label::createWithTTF("SCORE", kFont, 16, Size(200, 50), TextHAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(200, 50));
}

TEST_F(LabelTest, RendersOncePerChange)
{
    Label* label = Label::createWithTTF("1", kFont, 12);
    runScene()->addChild(label);
    stepFrames(1);
    const TextureHandle first = drawnTexture();
    ASSERT_NE(first, nullptr);
    stepFrames(3);
    EXPECT_EQ(drawnTexture(), first);

    // Several changes in one frame give one new texture, and the old one is let go.
    const int live = m_renderer.getLiveTextureCount();
    label->setString("12");
    label->setTextColor(Color4B(255, 200, 0, 255));
    label->enableOutline(Color4B(0, 0, 0, 255), 1);
    stepFrames(1);
    const TextureHandle second = drawnTexture();
    EXPECT_NE(second, first);
    EXPECT_EQ(m_renderer.getLiveTextureCount(), live);

    label->setString("12"); // no change
    stepFrames(1);
    EXPECT_EQ(drawnTexture(), second);
    EXPECT_EQ(label->getString(), "12");
}

TEST_F(LabelTest, AMissingFontDrawsNothing)
{
    Label* label = Label::createWithTTF("hello", "fonts/none-such.ttf", 12);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    runScene()->addChild(label);
    stepFrames(2);
    EXPECT_TRUE(m_renderer.getQuads().empty());
}

} // namespace
