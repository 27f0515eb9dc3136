/*
 * Follows a texture through its life: loaded or registered once under a key in the shared cache,
 * uploaded to the renderer at its first draw, and freed there when the last holder lets go.
 * Sprites and the cache both hold textures, so the tests release them one after the other and
 * watch the recording renderer's count of live handles.
 */
#include "EngineFixture.h"
#include "ResourceFiles.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>

using namespace engine;

namespace {

class TextureTest : public EngineFixture {
protected:
    // The cache is a singleton and outlives the test, so it is emptied here, before the engine is
    // taken down, or its textures would carry over into the next test.
    void TearDown() override
    {
        TextureCache::getInstance()->removeAllTextures();
        EngineFixture::TearDown();
    }

    std::string writeImage(const std::string& name)
    {
        // Each pixel encodes its own place: (3, 2) becomes 0x030200ff.
        return m_files.writePng(name, 8, 4, [](int x, int y) { return uint32_t(x << 24 | y << 16 | 0xff); });
    }

    ResourceFiles m_files;
};

} // namespace

TEST_F(TextureTest, TheCacheSharesOneTexturePerFile)
{
    const std::string file = writeImage("shared.png");
    TextureCache* cache = TextureCache::getInstance();
    Texture* texture = cache->addImage(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->addImage(file), texture);
    EXPECT_EQ(cache->getTextureForKey(file), texture);
    EXPECT_EQ(texture->getPixelWidth(), 8);
    EXPECT_EQ(texture->getContentSize(), Size(4, 2));

    // Holding the old texture keeps its address in use. Without this the fresh one could be
    // allocated at the same place and the comparison below would fail by chance.
    RefPtr<Texture> held = texture;
    cache->removeTextureForKey(file);
    EXPECT_EQ(cache->getTextureForKey(file), nullptr);
    EXPECT_NE(cache->addImage(file), held.get()); // loaded afresh

    Image generated(2, 2);
    Texture* made = cache->addImage("glow", generated);
    EXPECT_EQ(cache->getTextureForKey("glow"), made);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache->addImage(m_files.path("absent.png")), nullptr);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("absent.png"), std::string::npos);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
}

TEST_F(TextureTest, UploadsOnFirstDrawAndFreesItsHandleWhenLastHeld)
{
    Sprite* sprite = Sprite::create(writeImage("lazy.png"));
    ASSERT_NE(sprite, nullptr);
    // Creating the sprite has loaded the file, but nothing reaches the renderer before a frame
    // draws it.
    EXPECT_EQ(m_renderer.getLiveTextureCount(), 0);
    runScene()->addChild(sprite);
    stepFrames(2);
    EXPECT_EQ(m_renderer.getLiveTextureCount(), 1); // uploaded once, drawn twice

    TextureCache::getInstance()->removeAllTextures();
    stepFrames(1);
    EXPECT_EQ(m_renderer.getQuads().size(), 1u); // the sprite keeps its texture
    sprite->removeFromParent();
    stepFrames(1);
    EXPECT_EQ(m_renderer.getLiveTextureCount(), 0);
}

TEST_F(TextureTest, ANewRendererGetsFilesAndGeneratedImagesUploadedAgain)
{
    Scene* scene = runScene();
    scene->addChild(Sprite::create(writeImage("again.png")));
    Image generated(2, 2);
    scene->addChild(Sprite::createWithTexture(TextureCache::getInstance()->addImage("generated", generated)));
    stepFrames(1);
    ASSERT_EQ(m_renderer.getLiveTextureCount(), 2);

    // Handles belong to one renderer, so both textures must be uploaded anew: one has a file
    // behind it, the other just the image it was made from.
    RecordingRenderer next;
    director()->setRenderer(&next);
    stepFrames(1);
    ASSERT_EQ(next.getQuads().size(), 2u);
    EXPECT_NE(next.getQuads()[0].texture, nullptr);
    EXPECT_NE(next.getQuads()[1].texture, nullptr);
    EXPECT_EQ(next.getLiveTextureCount(), 2);

    scene->removeAllChildren();
    stepFrames(1); // the sprites go at the end of the frame
    TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(next.getLiveTextureCount(), 0);
    // The director keeps a pointer to a local renderer, so the fixture's own is put back before
    // that local goes out of scope.
    director()->setRenderer(&m_renderer);
}
