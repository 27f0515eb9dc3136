/*
 * Builds autoreleased scenes, whose geometry init() sets up during create().
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create()
{
    auto* scene = new Scene();
    return autoreleased(scene, scene->init());
}

bool Scene::init()
{
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Read once, here: the director needs its window size before a scene is created.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
