#pragma once

#include "engine/platform/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh directory of small resource files for one test, removed afterwards.
class ResourceFiles {
public:
    ResourceFiles()
    {
        std::string pattern = ::testing::TempDir() + "resources_XXXXXX";
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        m_dir = pattern + "/";
    }
    ~ResourceFiles() { std::filesystem::remove_all(m_dir); }
    ResourceFiles(const ResourceFiles&) = delete;
    ResourceFiles& operator=(const ResourceFiles&) = delete;

    std::string path(const std::string& name) const { return m_dir + name; }

    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    // An image whose pixel (x, y) is pixel(x, y), as 0xRRGGBBAA.
    template <typename PixelFunction>
    std::string writePng(const std::string& name, int width, int height, PixelFunction pixel) const
    {
        engine::Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, pixel(x, y));
        EXPECT_TRUE(image.savePng(path(name)));
        return path(name);
    }

    // A property list file around the given XML value.
    std::string writePlist(const std::string& name, const std::string& value) const
    {
        return write(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + value +
                               "\n</plist>\n");
    }

private:
    std::string m_dir;
};
