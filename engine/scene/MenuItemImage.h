#pragma once

#include "engine/scene/MenuItemSprite.h"

#include <string>

namespace engine {

// A sprite menu item whose images are loaded from files; an empty name means no image for that state.
// Null when the normal image cannot be loaded; a missing selected or disabled image is left out.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile = "",
                                 const std::string& disabledFile = "", const Callback& callback = nullptr);

    const char* getTypeName() const override { return "MenuItemImage"; }

private:
    MenuItemImage() = default;
};

} // namespace engine
