/*
 * Keeps up to three image nodes as children and makes at most one visible. The image setters go
 * through replaceImage, and both it and the state overrides finish in showImage, which works out
 * the visible image again from the enabled and selected flags.
 */
#include "engine/scene/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback)
{
    auto* item = new MenuItemSprite();
    return autoreleased(item, item->initWithImages(normalImage, selectedImage, disabledImage, callback));
}

bool MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                    const Callback& callback)
{
    if (!initWithCallback(callback))
        return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(m_normalImage, image);
    // Menu tests touches against the item's box, so the normal image alone sets the touch area.
    setContentSize(image ? image->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(m_disabledImage, image);
}

// The images fill the item from its lower-left corner.
void MenuItemSprite::replaceImage(Node*& slot, Node* image)
{
    if (image == slot)
        return;
    // The slot is a plain pointer and the child list holds the reference, so the old image leaves
    // before the slot is overwritten.
    if (slot)
        removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    showImage();
}

void MenuItemSprite::showImage()
{
    // Disabled outranks selected: a disabled item lacking a disabled image shows the normal one
    // even while selected.
    Node* shown = m_normalImage;
    if (!isEnabled() && m_disabledImage)
        shown = m_disabledImage;
    else if (isEnabled() && isSelected() && m_selectedImage)
        shown = m_selectedImage;
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage})
        if (image)
            image->setVisible(image == shown);
}

void MenuItemSprite::selected()
{
    // The flag must change first, because showImage reads it.
    MenuItem::selected();
    showImage();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showImage();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showImage();
}

} // namespace engine
