#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

// A menu item drawn by one of three image nodes: the selected image while pressed, the disabled image
// while disabled, the normal image otherwise (and in place of a missing one). Its size is the normal
// image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage = nullptr, Node* disabledImage = nullptr,
                                  const Callback& callback = nullptr);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normalImage; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* getTypeName() const override { return "MenuItemSprite"; }

protected:
    MenuItemSprite() = default;
    bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage, const Callback& callback);

private:
    void replaceImage(Node*& slot, Node* image);
    void showImage();

    Node* m_normalImage = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
};

} // namespace engine
