#include "host/DemoScene.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <cmath>
#include <random>

using namespace engine;

namespace {

// A 16 × 16 pixel critter drawn by code, so the demo needs no resource files.
Texture* critterTexture()
{
    static const char* rows[16] = {
        "....####........", "...#oooo#.......", "..#oo##oo#......", "..#o#..#o#......",
        "..#oooooo###....", "...#oooooooo#...", "....#oo##ooo#...", "...#ooo##oooo#..",
        "..#oooooooooo#..", "..#oo#oooo#oo#..", "..#oo#oooo#oo#..", "...#oooooooo#...",
        "....#oo##oo#....", "....#o#..#o#....", "...##o#..#o##...", "...###....###...",
    };
    const char* key = "demo/critter";
    if (Texture* cached = TextureCache::getInstance()->getTextureForKey(key))
        return cached;
    Image image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, rows[y][x] == '#' ? 0x20203aff : rows[y][x] == 'o' ? 0xf2c14eff : 0x00000000);
    return TextureCache::getInstance()->addImage(key, image);
}

} // namespace

DemoScene* DemoScene::create(uint32_t seed)
{
    auto* scene = new DemoScene();
    if (scene->init(seed)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool DemoScene::init(uint32_t seed)
{
    if (!Scene::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(40, 70, 110, 255)), -2);
    m_band = LayerColor::create(Color4B(240, 120, 60, 160), win.width, 60);
    addChild(m_band, -1);

    Label* title = Label::createWithTTF("Skandor engine", "fonts/PixelMplus12-Regular.ttf", 24);
    title->setTextColor(Color4B(255, 236, 180, 255));
    title->enableOutline(Color4B(30, 20, 40, 255), 2);
    title->setPosition(win.width / 2, win.height - 40);
    addChild(title, 1);

    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < 12; ++i)
        addMover(Vec2(unit(random) * win.width, unit(random) * win.height),
                 Vec2(40 + 80 * unit(random), (i % 2 ? 1 : -1) * (30 + 60 * unit(random))));

    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](const Touch& t) {
        addMover(t.getLocation(), Vec2(60, 90));
        return true;
    };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](KeyCode code) {
        if (code == KeyCode::Back)
            Director::getInstance()->end();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();
    return true;
}

void DemoScene::addMover(Vec2 position, Vec2 velocity)
{
    if (m_movers.size() >= kMaxMovers)
        return;
    Sprite* sprite = Sprite::createWithTexture(critterTexture());
    if (!sprite)
        return;
    sprite->setPosition(position);
    sprite->setScale(2);
    const size_t n = m_movers.size();
    if (n % 3 == 1)
        sprite->setColor(Color3B(120, 255, 160));
    if (n % 4 == 2)
        sprite->setOpacity(150);
    addChild(sprite);
    m_movers.push_back({sprite, velocity});
}

void DemoScene::update(float dt)
{
    m_time += dt;
    const Size win = Director::getInstance()->getWinSize();
    m_band->setPositionY((win.height - 60) * (0.5f + 0.5f * std::sin(m_time * 0.8f)));
    for (size_t i = 0; i < m_movers.size(); ++i) {
        Mover& m = m_movers[i];
        Vec2 p = m.sprite->getPosition() + m.velocity * dt;
        if (p.x < 0 || p.x > win.width)
            m.velocity.x = -m.velocity.x;
        if (p.y < 0 || p.y > win.height)
            m.velocity.y = -m.velocity.y;
        m.sprite->setPosition(p);
        m.sprite->setFlippedX(m.velocity.x < 0); // faces where it runs
        if (i % 5 == 0)
            m.sprite->setRotation(m_time * 90);
    }
}
