/*
 * Draws small scenes offscreen through the engine's own director and renderer and compares the
 * pixels read back with stored pictures. Each test builds a scene, advances it by a fixed number
 * of equal time steps and then checks the frame, so time, the particle seed and the input textures
 * are the same in every run. The director and the texture cache are shared by the whole process,
 * which is why the fixture sets them up before each test and empties them after it.
 */
#include "engine/base/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionFade.h"

#include "PictureDifference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The label's glyphs are drawn from this installed font, so another file at this path changes the
// frame.
const char* kFont = "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf";

// Headless frames of a 160 × 240 point design at content scale 2, compared with reviewed images in
// expected/. SKANDOR_UPDATE_EXPECTED=1 writes the frames there instead, for review and commit.
class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_renderer = SdlRenderer::createOffscreen(Size(320, 480));
        // A fatal failure in SetUp keeps the test body from running, so no test steps the director
        // without a renderer.
        ASSERT_NE(m_renderer, nullptr);
        m_view.setDesignResolutionSize(160, 240);
        director()->setView(&m_view);
        director()->setRenderer(m_renderer.get());
        director()->setContentScaleFactor(2);
        director()->reset();
        // The process number keeps test programs that run at the same time out of each other's
        // folder.
        m_dir = fs::temp_directory_path() / ("render-test-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }

    void TearDown() override
    {
        // The director outlives this fixture and holds plain pointers to m_view and m_renderer,
        // which are destroyed after TearDown. Scenes and textures are let go first, while the
        // renderer still exists, and then both pointers are cleared.
        director()->reset();
        TextureCache::getInstance()->removeAllTextures();
        director()->setRenderer(nullptr);
        director()->setView(nullptr);
        fs::remove_all(m_dir);
    }

    static Director* director() { return Director::getInstance(); }

    void step(int frames)
    {
        // The time passed in is fixed rather than read from a clock, so a slow machine draws the
        // same frame: 15 steps are always a quarter of a second.
        for (int i = 0; i < frames; ++i)
            director()->mainLoop(1.0f / 60);
    }

    // A 16 × 16 arrow pointing right and up, so flips and turns show.
    static Texture* arrow()
    {
        Image image(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The head narrows to the right: at x = 9 it covers rows 5 to 15, at x = 14 only
                // row 10. The flag stands above the shaft near its left end, so neither a
                // left-right nor an up-down flip gives the same picture.
                const bool shaft = y >= 9 && y <= 11 && x >= 1 && x <= 10;
                const bool head = x >= 9 && x <= 14 && std::abs(y - 10) <= 14 - x;
                const bool flag = x >= 2 && x <= 4 && y >= 2 && y <= 8;
                image.setPixel(x, y, shaft || head ? 0xffffffff : flag ? 0xff3030ff : 0x00000000);
            }
        return TextureCache::getInstance()->addImage("arrow", image);
    }

    static Sprite* sprite(Vec2 position)
    {
        Sprite* s = Sprite::createWithTexture(arrow());
        s->setPosition(position);
        return s;
    }

    // Writes a particle file and its texture into m_dir and returns the file's path. With 400
    // particles a second for 0.1 seconds, the burst reaches its limit of 40 and stops; each lives
    // 2 seconds, so they are still in flight when a test looks half a second in.
    std::string particleDescription()
    {
        Image dot(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                dot.setPixel(x, y, (x - 3.5f) * (x - 3.5f) + (y - 3.5f) * (y - 3.5f) < 12 ? 0xffffffff : 0);
        const std::string png = (m_dir / "spark.png").string();
        EXPECT_TRUE(dot.savePng(png));
        const std::string plist = (m_dir / "burst.plist").string();
        auto real = [](const char* key, double v) {
            return std::string("<key>") + key + "</key><real>" + std::to_string(v) + "</real>";
        };
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the caller loads it.
        std::ofstream(plist) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                             << "<key>textureFileName</key><string>" << png << "</string>"
                             << real("maxParticles", 40) << real("duration", 0.1) << real("emissionRate", 400)
                             << real("lifespan", 2) << real("angle", 90) << real("angleVariance", 180)
                             << real("speed", 40) << real("speedVariance", 10) << real("startSize", 6)
                             << real("endSize", 2)
                             << "<key>startColor</key><array><real>1</real><real>0.8</real><real>0.2</real>"
                                "<real>1</real></array>"
                             << "<key>endColor</key><array><real>1</real><real>0.2</real><real>0.1</real>"
                                "<real>0.5</real></array>"
                             << "<key>additive</key><true/></dict></plist>\n";
        return plist;
    }

    // Every effect the game draws with, in one frame.
    Scene* fixedScene()
    {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(30, 40, 70, 255)), -10);
        scene->addChild(LayerColor::create(Color4B(200, 80, 40, 128), 160, 40), -5); // half-transparent band

        scene->addChild(sprite(Vec2(20, 220)));
        Sprite* flippedX = sprite(Vec2(50, 220));
        flippedX->setFlippedX(true);
        scene->addChild(flippedX);
        Sprite* flippedY = sprite(Vec2(80, 220));
        flippedY->setFlippedY(true);
        scene->addChild(flippedY);
        Sprite* turned = sprite(Vec2(110, 220));
        turned->setRotation(30);
        scene->addChild(turned);
        Sprite* tinted = sprite(Vec2(140, 220));
        tinted->setColor(Color3B(80, 255, 120));
        scene->addChild(tinted);
        Sprite* faded = sprite(Vec2(20, 190));
        faded->setOpacity(100);
        scene->addChild(faded);
        Sprite* big = sprite(Vec2(60, 185));
        big->setScale(2);
        big->setFlippedX(true);
        scene->addChild(big);

        Label* label = Label::createWithTTF("Score 1234 階", kFont, 14);
        label->setTextColor(Color4B(255, 230, 120, 255));
        label->enableOutline(Color4B(200, 40, 60, 255), 1);
        label->setPosition(80, 150);
        scene->addChild(label);

        Image barImage(64, 8);
        // The top and bottom rows differ from the rows between, so a bar cut along the wrong axis
        // shows.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 64; ++x)
                barImage.setPixel(x, y, y == 0 || y == 7 ? 0xffffffff : 0x40c0ffff);
        ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(Texture::create(barImage)));
        bar->setMidpoint(Vec2(0, 0));
        bar->setBarChangeRate(Vec2(1, 0));
        bar->setPercentage(60);
        bar->setPosition(80, 120);
        scene->addChild(bar);

        ParticleSystem* burst = ParticleSystem::create(particleDescription());
        EXPECT_NE(burst, nullptr);
        // ASSERT_NE would need a function that returns void, so a missing burst is recorded as a
        // failure and the scene is built without it.
        if (burst) {
            // A fixed seed gives the random speeds and angles the same values in each run; without
            // it the frame could not be compared with a stored one.
            burst->setSeed(7);
            burst->setPosition(80, 60);
            scene->addChild(burst);
        }
        return scene;
    }

    // Compares with expected/<name>.png within PictureDifference's tolerance.
    void expectFrame(const std::string& name)
    {
        Image actual;
        ASSERT_TRUE(m_renderer->readPixels(actual));
        // A compiler cache may make __FILE__ relative to the build tree; CTest runs the suite from tests/.
        const fs::path source(__FILE__);
        // The relative fallback is resolved against the working directory, so it needs the suite
        // to be started from tests/.
        const fs::path here = source.is_absolute() ? source.parent_path() : fs::path("render");
        const fs::path expectedPath = here / "expected" / (name + ".png");
        if (const char* update = std::getenv("SKANDOR_UPDATE_EXPECTED"); update && std::string(update) == "1") {
            ASSERT_TRUE(actual.savePng(expectedPath.string()));
            GTEST_SKIP() << "wrote " << expectedPath << " for review";
        }
        Image expected;
        ASSERT_TRUE(expected.load(expectedPath.string())) << "no expected image; run with SKANDOR_UPDATE_EXPECTED=1";
        const PictureDifference difference(actual, expected);
        if (!difference.withinTolerance()) {
            // Saved outside m_dir, because TearDown deletes that folder and the picture has to
            // outlast the test.
            const fs::path saved = fs::temp_directory_path() / (name + "-actual.png");
            actual.savePng(saved.string());
            ADD_FAILURE() << expectedPath << " is not what the engine draws: " << difference.describe()
                          << ". This frame is in " << saved << ". If the change is meant, write the expected "
                          << "frames again (SKANDOR_UPDATE_EXPECTED=1 ctest --preset debug -L render), review "
                          << "and commit them.";
        }
    }

    // The same size as the offscreen renderer: the 160 × 240 design times the content scale of 2.
    View m_view{"render", Size(320, 480)};
    std::unique_ptr<SdlRenderer> m_renderer;
    fs::path m_dir;
};

TEST_F(SceneRenderTest, SpritesLayersTextBarAndParticles)
{
    director()->runWithScene(fixedScene());
    step(30); // half a second of the burst
    expectFrame("scene");
}

TEST_F(SceneRenderTest, FadeIsHalfwayToBlackAtAQuarter)
{
    director()->runWithScene(fixedScene());
    step(1);
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(Color4B(240, 240, 240, 255)));
    director()->replaceScene(TransitionFade::create(1, next));
    step(15);
    expectFrame("fade_out");
    step(30);
    expectFrame("fade_in");
}

} // namespace
