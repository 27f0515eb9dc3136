/*
 * Writes small PNG files to the test's temporary directory and builds menu items from their paths.
 * It covers which images an item ends up with, which one is visible when selected, and what a
 * missing file does.
 */
#include "EngineFixture.h"

#include "engine/platform/Image.h"
#include "engine/scene/MenuItemImage.h"

#include <string>

using namespace engine;

namespace {

class MenuItemImageTest : public EngineFixture {
protected:
    static std::string writePng(const std::string& name, int w, int h)
    {
        const std::string path = ::testing::TempDir() + name;
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, 0x336699ff);
        // A failed write marks the test as failed but does not stop it; the path is returned
        // either way.
        EXPECT_TRUE(image.savePng(path));
        return path;
    }
};

} // namespace

TEST_F(MenuItemImageTest, LoadsItsImagesFromFiles)
{
    const std::string normal = writePng("menu_item_normal.png", 64, 32);
    const std::string pressed = writePng("menu_item_pressed.png", 64, 32);
    int calls = 0;
    // The empty path means that there is no disabled image; the item is still created.
    MenuItemImage* item = MenuItemImage::create(normal, pressed, "", [&](Ref*) { ++calls; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(32, 16)); // pixels at content scale 2
    ASSERT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    item->selected();
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->activate();
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuItemImageTest, AMissingFileLeavesThatImageOut)
{
    // Without its normal image there is no item at all, whereas a missing pressed image merely
    // leaves that slot null.
    EXPECT_EQ(MenuItemImage::create("no_such_button.png"), nullptr);
    MenuItemImage* item = MenuItemImage::create(writePng("menu_item_only.png", 8, 8), "no_such_pressed.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    item->selected();
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}
