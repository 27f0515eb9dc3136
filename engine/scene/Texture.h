#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"

#include <string>

namespace engine {

// An image that lives in the director's renderer. The upload happens on first use, so textures can be
// made before a renderer is set. When the renderer changes the old handle went with it and the texture
// uploads again: an image read from a file is read again then (its pixels are dropped after upload),
// a generated image keeps its pixels for that. Whoever owns a renderer unsets it from the director
// before destroying it, so that textures released later leave it alone.
class Texture : public Ref {
public:
    // sourcePath: the file the image was read from, or empty for a generated image.
    static Texture* create(Image image, std::string sourcePath = {});
    ~Texture() override;

    int getPixelWidth() const { return m_pixelWidth; }
    int getPixelHeight() const { return m_pixelHeight; }
    // Pixels ÷ the director's content scale factor.
    Size getContentSize() const;

    // The handle in the director's renderer, uploading when needed; null without a renderer or pixels.
    TextureHandle getHandle();

private:
    Texture(Image image, std::string sourcePath);

    Image m_image;
    std::string m_sourcePath;
    int m_pixelWidth;
    int m_pixelHeight;
    TextureHandle m_handle = nullptr;
    Renderer* m_renderer = nullptr;
    unsigned m_rendererGeneration = 0;
    bool m_uploadTried = false;
};

} // namespace engine
