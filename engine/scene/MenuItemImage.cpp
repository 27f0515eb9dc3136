#include "engine/scene/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

Node* loadImage(const std::string& file)
{
    if (file.empty())
        return nullptr;
    Sprite* sprite = Sprite::create(file);
    if (!sprite)
        log("MenuItemImage: cannot load image '%s'", file.c_str());
    return sprite;
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback)
{
    Node* normal = loadImage(normalFile);
    if (!normal)
        return nullptr;
    auto* item = new MenuItemImage();
    if (item->initWithImages(normal, loadImage(selectedFile), loadImage(disabledFile), callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

} // namespace engine
