/*
 * Loads sprite atlases from property lists into the shared frame cache and checks the frames read,
 * their ownership, the refusal of faulty files and the search by bare name. Each test writes its
 * files into a directory of its own and looks frames up by name afterwards. The cache outlives a
 * single test, so TearDown drops the standard atlas, and a test that loads another one removes it
 * itself.
 */
#include "AtlasFiles.h"
#include "EngineFixture.h"

#include "engine/base/FileUtils.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace engine;

namespace {

class SpriteFrameCacheTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // The frames go before the textures they refer to, and both before the base fixture's own
        // clean-up.
        cache()->removeSpriteFramesFromFile(m_files.atlas);
        TextureCache::getInstance()->removeAllTextures();
        EngineFixture::TearDown();
    }

    static SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }

    AtlasFiles m_files;
};

} // namespace

TEST_F(SpriteFrameCacheTest, ReadsRectanglesRotationOffsetsAndOriginalSizes)
{
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(m_files.atlas));
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded(m_files.atlas));

    SpriteFrame* plain = cache()->getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getName(), "plain.png");
    // Pixel values are halved to give points at this content scale, so 4 × 6 pixels become an
    // original size of 2 × 3.
    EXPECT_EQ(plain->getRectInPixels(), Rect(0, 0, 4, 6));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getOriginalSize(), Size(2, 3)); // points at content scale 2
    EXPECT_EQ(plain->getTexture(), TextureCache::getInstance()->getTextureForKey(m_files.texture));

    SpriteFrame* turned = cache()->getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // On the sheet the turned frame takes up 2 × 6 pixels, while the rectangle gives the 6 × 2 it
    // has when drawn.
    EXPECT_EQ(turned->getRectInPixels(), Rect(4, 0, 6, 2)); // size as shown, not as stored

    SpriteFrame* trimmed = cache()->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // The offset and the original size describe the picture before its empty border was cut off.
    // The offset is halved as well, from (1, -1) to (0.5, -0.5).
    EXPECT_EQ(trimmed->getOffsetInPixels(), Vec2(1, -1));
    EXPECT_EQ(trimmed->getOffset(), Vec2(0.5f, -0.5f));
    EXPECT_EQ(trimmed->getOriginalSizeInPixels(), Size(8, 6));
    EXPECT_EQ(trimmed->getRect(), Rect(4, 0, 2, 2));
}

TEST_F(SpriteFrameCacheTest, AnUnknownFrameIsNullWithOneLogLine)
{
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(m_files.atlas));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache()->getSpriteFrameByName("main_nothing.png"), nullptr);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("main_nothing.png"), std::string::npos);
    // A missing frame is reported once, under the name that was asked for.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
}

TEST_F(SpriteFrameCacheTest, RemovingAnAtlasDropsOnlyTheFramesItStillOwns)
{
    // The second atlas shares the texture and reuses the name plain.png with a smaller rectangle,
    // so the two frames can be told apart.
    const std::string other =
        m_files.writeAtlas("other.plist", m_files.texture, AtlasFiles::frame("plain.png", 0, 0, 2, 2));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(m_files.atlas));
    // The RefPtr keeps this frame alive after the cache has let go of it.
    RefPtr<SpriteFrame> kept = cache()->getSpriteFrameByName("turned.png");
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(other)); // replaces plain.png
    EXPECT_EQ(cache()->getSpriteFrameByName("plain.png")->getRectInPixels(), Rect(0, 0, 2, 2));

    cache()->removeSpriteFramesFromFile(m_files.atlas);
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded(m_files.atlas));
    // The name now belongs to the second atlas, so removing the first must leave it alone.
    // turned.png came from the first only and goes.
    EXPECT_NE(cache()->getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("turned.png"), nullptr);
    EXPECT_EQ(kept->getRectInPixels(), Rect(4, 0, 6, 2)); // a frame still in use stays valid

    // Needed for the next tests as well, since TearDown removes only the standard atlas.
    cache()->removeSpriteFramesFromFile(other);
    EXPECT_EQ(cache()->getSpriteFrameByName("plain.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AMalformedAtlasLogsOneLineAndAddsNothing)
{
    // A valid frame placed beside the broken ones. Finding it later would mean that the atlas had
    // been added in part.
    const std::string good = AtlasFiles::frame("good.png", 0, 0, 2, 2);
    // Starts by closing the texture's string, so each case below opens that string and gives the
    // path itself.
    const std::string frames = "</string><key>frames</key><dict>";
    // The wide frame ends at 12 + 6 = 18 pixels, past the right edge. The tall one is 10 × 2 but
    // marked as rotated, so it needs 10 rows on the sheet, although unrotated it would fit. The
    // values 1e300 and 1e39 are valid doubles but exceed a float's largest value, about 3.4e38.
    // The name with an escape byte must reach the log as readable text, so that it cannot control
    // the terminal.
    const struct {
        const char* label;
        std::string value;
        const char* problem;
    } cases[] = {
        {"no width", "<dict><key>texture</key><string>" + m_files.texture + frames +
                         "<key>a.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                         "<key>height</key><integer>2</integer></dict>" + good + "</dict></dict>",
         "frame a.png: no 'width'"},
        {"outside", "<dict><key>texture</key><string>" + m_files.texture + frames + good +
                        AtlasFiles::frame("wide.png", 12, 0, 6, 2) + "</dict></dict>",
         "frame wide.png lies outside the texture"},
        {"rotated outside", "<dict><key>texture</key><string>" + m_files.texture + frames +
                                AtlasFiles::frame("tall.png", 0, 0, 10, 2, "<true/>") + "</dict></dict>",
         "frame tall.png lies outside the texture"},
        {"rotated text", "<dict><key>texture</key><string>" + m_files.texture + frames +
                             AtlasFiles::frame("a.png", 0, 0, 2, 2, "<string>yes</string>") + "</dict></dict>",
         "frame a.png: 'rotated' is not <true/> or <false/>"},
        {"fraction", "<dict><key>texture</key><string>" + m_files.texture + frames +
                         "<key>a.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                         "<key>width</key><real>1.5</real><key>height</key><integer>2</integer></dict></dict></dict>",
         "frame a.png: position and size must be whole pixels, the size not empty"},
        {"offset beyond a float", "<dict><key>texture</key><string>" + m_files.texture + frames +
                                      "<key>a.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                                      "<key>width</key><integer>2</integer><key>height</key><integer>2</integer>"
                                      "<key>offsetX</key><real>1e300</real></dict></dict></dict>",
         "frame a.png: offset or original size beyond a float's range"},
        {"original size past a float", "<dict><key>texture</key><string>" + m_files.texture + frames +
                                           "<key>a.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                                           "<key>width</key><integer>2</integer><key>height</key><integer>2</integer>"
                                           "<key>originalWidth</key><real>1e39</real></dict></dict></dict>",
         "frame a.png: offset or original size beyond a float's range"},
        {"a name with escapes", "<dict><key>texture</key><string>" + m_files.texture + frames +
                                    "<key>\x1b[2J.png</key><string>x</string></dict></dict>",
         "frame \\x1b[2J.png is not a dict"},
        {"no texture", "<dict><key>frames</key><dict>" + good + "</dict></dict>", "no 'texture'"},
        {"texture outside", "<dict><key>texture</key><string>/etc/passwd" + frames + good + "</dict></dict>",
         "its texture /etc/passwd lies outside the resource folders"},
        {"no frames", "<dict><key>texture</key><string>" + m_files.texture + "</string></dict>", "no 'frames' dict"},
    };
    for (const auto& c : cases) {
        // The file is named after its case, so the path looked for in the log also tells which
        // case it belongs to.
        const std::string path = m_files.writePlist(std::string(c.label) + ".plist", c.value);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(cache()->addSpriteFramesWithFile(path)) << c.label;
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(path), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.problem), std::string::npos) << logged;
        // A single newline shows that reading stops at the first fault and that no caller reports
        // it a second time.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded(path));
        ::testing::internal::CaptureStderr();
        // This lookup logs a line of its own, so it is captured separately, after the atlas's
        // output has been counted.
        EXPECT_EQ(cache()->getSpriteFrameByName("good.png"), nullptr) << c.label;
        ::testing::internal::GetCapturedStderr();
    }
}

TEST_F(SpriteFrameCacheTest, AMissingAtlasOrTextureAddsNothing)
{
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(cache()->addSpriteFramesWithFile(m_files.path("absent.plist")));
    // The list itself is valid here and only its texture file does not exist, which must be enough
    // to refuse the whole atlas.
    const std::string noTexture =
        m_files.writeAtlas("lost.plist", m_files.path("lost.png"), AtlasFiles::frame("lost_1.png", 0, 0, 2, 2));
    EXPECT_FALSE(cache()->addSpriteFramesWithFile(noTexture));
    EXPECT_EQ(cache()->getSpriteFrameByName("lost_1.png"), nullptr);
    // Several calls share this capture, so the test looks for the names and does not count lines.
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("absent.plist"), std::string::npos) << logged;
    EXPECT_NE(logged.find("lost.png"), std::string::npos) << logged;
}

TEST_F(SpriteFrameCacheTest, AtlasAndTextureAreFoundByNameThroughTheSearchPaths)
{
    FileUtils* files = FileUtils::getInstance();
    // FileUtils is shared by all tests, so the old settings are copied here and put back at the
    // end.
    const std::vector<std::string> roots = files->getResourceRoots(), paths = files->getSearchPaths();
    std::filesystem::create_directory(m_files.path("images"));
    m_files.writePng("images/named_atlas.png", 4, 4, [](int, int) { return 0xffffffffu; });
    // The atlas names its texture without a folder, so the image has to be found through the
    // search paths too.
    m_files.writeAtlas("images/named_atlas.plist", "named_atlas.png", AtlasFiles::frame("named_1.png", 0, 0, 4, 4));
    files->setResourceRoots({m_files.path("")});
    // The first folder is not created here, so the search must go on to the second one.
    files->setSearchPaths({"particle", "images"});

    EXPECT_TRUE(cache()->addSpriteFramesWithFile("named_atlas.plist"));
    EXPECT_NE(cache()->getSpriteFrameByName("named_1.png"), nullptr);
    // The atlas is removed under the same bare name it was loaded with, before the settings that
    // resolve that name are put back.
    cache()->removeSpriteFramesFromFile("named_atlas.plist");
    files->setResourceRoots(roots);
    files->setSearchPaths(paths);
}
