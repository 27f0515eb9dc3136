/*
 * Saves the same four pixels in each byte layout the writer accepts and loads the files back,
 * comparing them as RGBA values. The two layouts without alpha must read back fully opaque.
 */
#include "engine/platform/PngWriter.h"

#include "engine/platform/Image.h"

#include "../scene/ResourceFiles.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Image;
using engine::PngWriter;

namespace {

// Each layout read back as the straight RGBA it stands for.
TEST(PngWriterTest, EveryLayoutReadsBackAsItsPixels)
{
    const ResourceFiles files;
    const std::vector<uint32_t> rgba = {0xff000080, 0x00ff00ff, 0x0000ff00, 0x804020ff}; // 0xRRGGBBAA
    struct Case {
        const char* name;
        PngWriter::Layout layout;
        std::vector<uint8_t> bytes; // 2 x 2 pixels, one row after the other
        std::vector<uint32_t> expected;
    };
    std::vector<uint8_t> straight, opaque, frame;
    for (uint32_t p : rgba) {
        for (int shift : {24, 16, 8, 0})
            straight.push_back(uint8_t(p >> shift));
        for (int shift : {24, 16, 8})
            opaque.push_back(uint8_t(p >> shift));
        opaque.push_back(255);
        // Dropping the alpha leaves the top byte zero: 0x804020ff becomes 0x00804020, stored as 20
        // 40 80 00 on a little-endian machine. That zero must not come back as transparency.
        const uint32_t word = p >> 8; // 0x00RRGGBB in the machine's own order
        const auto* wordBytes = reinterpret_cast<const uint8_t*>(&word);
        frame.insert(frame.end(), wordBytes, wordBytes + 4);
    }
    // Setting the low byte makes a pixel opaque and keeps its colour: 0x0000ff00 becomes
    // 0x0000ffff.
    std::vector<uint32_t> solid;
    for (uint32_t p : rgba)
        solid.push_back(p | 0xff);
    for (const Case& c : {Case{"rgba", PngWriter::Layout::Rgba, straight, rgba},
                          Case{"opaque", PngWriter::Layout::OpaqueRgba, opaque, solid},
                          Case{"frame", PngWriter::Layout::Xrgb, frame, solid}}) {
        const std::string path = files.path(std::string(c.name) + ".png");
        // The 8 is the length of a row in bytes, two pixels of four bytes.
        ASSERT_TRUE(PngWriter::save(path, c.bytes.data(), 2, 2, 8, c.layout)) << c.name;
        Image read;
        ASSERT_TRUE(read.load(path)) << c.name;
        ASSERT_EQ(read.getWidth(), 2);
        ASSERT_EQ(read.getHeight(), 2);
        // Pixels are read along x first, matching the row order of the bytes.
        EXPECT_EQ((std::vector<uint32_t>{read.pixel(0, 0), read.pixel(1, 0), read.pixel(0, 1), read.pixel(1, 1)}),
                  c.expected)
            << c.name;
    }
}

} // namespace
