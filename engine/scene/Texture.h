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
    // A picture file, of which only the size is read now: its pixels are decoded once, on first use,
    // straight into the renderer's texture. Null (and one log line) when it is no picture.
    static Texture* createFromFile(const std::string& path);
    ~Texture() override;

    int getPixelWidth() const { return m_pixelWidth; }
    int getPixelHeight() const { return m_pixelHeight; }
    // Pixels ÷ the director's content scale factor.
    Size getContentSize() const;

    // The handle in the director's renderer, uploading when needed; null without a renderer or pixels.
    // While the renderer draws no pixels, a handle of its own stands in and nothing is decoded.
    TextureHandle getHandle();

private:
    Texture(Image image, std::string sourcePath);
    TextureHandle uploadFromFile(Renderer* renderer);

    Image m_image;
    std::string m_sourcePath;
    int m_pixelWidth;
    int m_pixelHeight;
    TextureHandle m_handle = nullptr;
    Renderer* m_renderer = nullptr;
    unsigned m_rendererGeneration = 0;
    bool m_uploadTried = false;
    bool m_standIn = false; // m_handle only names the texture; nothing was uploaded
};

} // namespace engine
