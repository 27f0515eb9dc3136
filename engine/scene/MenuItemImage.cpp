/*
 * Loads an item's image files as sprites and passes them to initWithImages, which accepts null for
 * a state without an image.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// The texture cache logs a file it cannot load.
Node* loadImage(const std::string& file)
{
    return file.empty() ? nullptr : Sprite::create(file);
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback)
{
    Node* normal = loadImage(normalFile);
    // Tested before the item is allocated, so a failed load leaves no half-built item.
    if (!normal)
        return nullptr;
    auto* item = new MenuItemImage();
    return autoreleased(item, item->initWithImages(normal, loadImage(selectedFile), loadImage(disabledFile), callback));
}

} // namespace engine
