#include "engine/platform/ImageFile.h"

#include "engine/platform/Renderer.h"

#include "../scene/ResourceFiles.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using engine::ImageFile;

namespace {

// A 3 × 2 PNG written by libpng in the given colour type and depth (every sample a whole byte, or a
// palette index), optionally interlaced, its rows filtered as given; its pixels stored, not compressed.
struct Kind {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced = false;
    int filters = PNG_ALL_FILTERS;
};

// Straight RGBA: a red, a half-transparent green, a clear pixel; a grey, white and black row.
const std::vector<uint8_t> kPixels = {255, 0,   0,   255, 0,   255, 0,   128, 0, 0, 0, 0,
                                      128, 128, 128, 255, 255, 255, 255, 255, 0, 0, 0, 255};

std::string writeKind(const ResourceFiles& files, const Kind& kind)
{
    const std::string path = files.path(std::string(kind.name) + ".png");
    FILE* out = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_compression_level(png, 0);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kind.filters);
    png_set_IHDR(png, info, 3, 2, kind.bitDepth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    std::vector<std::vector<png_byte>> rows(2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint8_t* p = &kPixels[size_t(y * 3 + x) * 4];
            std::vector<png_byte>& row = rows[size_t(y)];
            auto sample = [&](uint8_t value) {
                row.push_back(value);
                if (kind.bitDepth == 16)
                    row.push_back(value);
            };
            switch (kind.colorType) {
            case PNG_COLOR_TYPE_PALETTE:
                row.push_back(png_byte(palette.size()));
                palette.push_back({p[0], p[1], p[2]});
                alphas.push_back(p[3]);
                break;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                sample(p[0]);
                sample(p[3]);
                break;
            case PNG_COLOR_TYPE_RGB:
                sample(p[0]), sample(p[1]), sample(p[2]);
                break;
            default:
                sample(p[0]), sample(p[1]), sample(p[2]), sample(p[3]);
            }
        }
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    }
    png_write_info(png, info);
    std::vector<png_bytep> pointers = {rows[0].data(), rows[1].data()};
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return path;
}

// What a kind holds of kPixels, as RGBA: grey takes the red channel, no alpha is opaque.
std::vector<uint8_t> expectedOf(const Kind& kind)
{
    std::vector<uint8_t> pixels = kPixels;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        if (kind.colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
            pixels[i + 1] = pixels[i + 2] = pixels[i];
        if (kind.colorType == PNG_COLOR_TYPE_RGB)
            pixels[i + 3] = 255;
    }
    return pixels;
}

// The game's own layout (8-bit RGBA) with each filter, the other kinds, each into rows one after another
// (a texture's) and into rows with a gap after each.
TEST(ImageFileTest, EveryKindOfPngDecodesToStraightRgba)
{
    const ResourceFiles files;
    const int rgba = PNG_COLOR_TYPE_RGB_ALPHA;
    for (const Kind& kind :
         {Kind{"unfiltered", rgba, 8, false, PNG_FILTER_NONE}, Kind{"sub", rgba, 8, false, PNG_FILTER_SUB},
          Kind{"up", rgba, 8, false, PNG_FILTER_UP}, Kind{"average", rgba, 8, false, PNG_FILTER_AVG},
          Kind{"paeth", rgba, 8, false, PNG_FILTER_PAETH}, Kind{"rgb", PNG_COLOR_TYPE_RGB, 8},
          Kind{"palette", PNG_COLOR_TYPE_PALETTE, 8}, Kind{"grey_alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
          Kind{"rgba16", rgba, 16}, Kind{"interlaced", rgba, 8, true}})
        for (const int pitch : {12, 16}) {
            ImageFile file;
            ASSERT_TRUE(file.open(writeKind(files, kind))) << kind.name;
            EXPECT_EQ(file.getWidth(), 3) << kind.name;
            EXPECT_EQ(file.getHeight(), 2) << kind.name;
            std::vector<uint8_t> pixels(engine::Renderer::writerBytes(2, pitch), 0xee);
            ASSERT_TRUE(file.decodeInto(pixels.data(), pitch)) << kind.name;
            const std::vector<uint8_t> expected = expectedOf(kind);
            for (size_t y = 0; y < 2; ++y)
                EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + long(y) * pitch, pixels.begin() + long(y) * pitch + 12),
                          std::vector<uint8_t>(expected.begin() + long(y) * 12, expected.begin() + long(y + 1) * 12))
                    << kind.name << ", row " << y << ", pitch " << pitch;
        }
}

// The bytes of a file, changed by `edit`, written back.
template <typename Edit> void rewrite(const std::string& path, Edit edit)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    edit(bytes);
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ImageFileTest, ADamagedFileIsRefusedWithAReason)
{
    const ResourceFiles files;
    const Kind rgba{"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8};
    struct Case {
        const char* name;
        void (*edit)(std::string&);
        bool opens; // a damaged pixel stream is only found when decoded
        const char* reason;
    };
    for (const Case& c : {
             Case{"cut short", [](std::string& b) { b.resize(b.size() - 20); }, false, "ends before its last chunk"},
             Case{"not a PNG", [](std::string& b) { b[1] = 'Q'; }, false, "no PNG file"},
             // A changed byte in the stored pixels is caught by the chunk's checksum.
             Case{"pixels changed", [](std::string& b) { b[b.find("IDAT") + 14] ^= 0x10; }, true, "CRC error"},
             Case{"header changed", [](std::string& b) { b[b.find("IHDR") + 9] ^= 0x01; }, false, "CRC error"},
         }) {
        const std::string path = writeKind(files, rgba);
        rewrite(path, c.edit);
        ImageFile file;
        testing::internal::CaptureStderr();
        const bool opened = file.open(path);
        std::vector<uint8_t> pixels(engine::Renderer::writerBytes(2, 12));
        const bool decoded = opened && file.decodeInto(pixels.data(), 12);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(opened, c.opens) << c.name;
        EXPECT_FALSE(decoded) << c.name;
        EXPECT_NE(log.find("cannot load image " + path + ": "), std::string::npos) << c.name << ": " << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.name << ": " << log;
    }
}

} // namespace
