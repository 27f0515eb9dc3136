/*
 * Holds a picture's size and uploads its pixels when a handle is first asked for. getHandle
 * remembers the result together with the renderer's generation, and uploads again once that
 * generation changes. The pixels come from the image in memory or, if that is empty, from the
 * source file through uploadFromFile.
 */
#include "engine/scene/Texture.h"

#include "engine/platform/ImageFile.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Texture* Texture::create(Image image, std::string sourcePath)
{
    if (image.empty())
        return nullptr;
    auto* texture = new Texture(std::move(image), std::move(sourcePath));
    texture->autorelease();
    return texture;
}

Texture* Texture::createFromFile(const std::string& path)
{
    ImageFile file;
    if (!file.open(path))
        return nullptr;
    // Only the dimensions are taken now; decoding waits for the first getHandle, so layout can use
    // the size before any upload.
    auto* texture = new Texture(Image(), path);
    texture->m_pixelWidth = file.getWidth();
    texture->m_pixelHeight = file.getHeight();
    texture->autorelease();
    return texture;
}

TextureHandle Texture::uploadFromFile(Renderer* renderer)
{
    ImageFile file;
    TextureHandle handle = nullptr;
    if (file.open(m_sourcePath))
        handle = renderer->createTexture(file.getWidth(), file.getHeight(), [&file](uint8_t* pixels, int pitch) {
            return file.decodeInto(pixels, pitch);
        });
    if (!handle)
        TextureCache::getInstance()->noteUnreadable(m_sourcePath);
    return handle;
}

// Sizes are read from m_image because `image` has been moved from; m_image must therefore be
// declared before them in the class.
Texture::Texture(Image image, std::string sourcePath)
    : m_image(std::move(image)),
      m_sourcePath(std::move(sourcePath)),
      m_pixelWidth(m_image.getWidth()),
      m_pixelHeight(m_image.getHeight())
{
}

Texture::~Texture()
{
    // A handle from an earlier renderer went away with that renderer.
    const Director* director = Director::getInstance();
    if (m_handle && !m_standIn && director->getRendererGeneration() == m_rendererGeneration)
        m_renderer->destroyTexture(m_handle);
}

Size Texture::getContentSize() const
{
    const float scale = Director::getInstance()->getContentScaleFactor();
    return Size(float(m_pixelWidth) / scale, float(m_pixelHeight) / scale);
}

TextureHandle Texture::getHandle()
{
    const Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    const bool sameRenderer = director->getRendererGeneration() == m_rendererGeneration;
    // One upload attempt per renderer: a failure is not retried (and logged) every frame.
    if (m_uploadTried && sameRenderer && !(m_standIn && renderer && renderer->drawsPixels()))
        return m_handle;
    m_handle = nullptr;
    m_standIn = false;
    if (!renderer)
        return nullptr;
    if (!renderer->drawsPixels()) {
        // Headless frames that nobody saves lay the texture out without its pixels.
        m_renderer = renderer;
        m_rendererGeneration = director->getRendererGeneration();
        m_uploadTried = true;
        m_standIn = true;
        // Any non-null value lets callers go on drawing; m_standIn keeps the destructor from
        // passing it to destroyTexture.
        m_handle = this;
        return m_handle;
    }
    m_uploadTried = true;
    m_renderer = renderer;
    m_rendererGeneration = director->getRendererGeneration();
    if (m_image.empty()) {
        // Read again, straight into the new renderer.
        m_handle = m_sourcePath.empty() ? nullptr : uploadFromFile(renderer);
        return m_handle;
    }
    m_handle = renderer->createTexture(m_image);
    // Once uploaded, pixels that can be read again from the file are freed. Without a source path
    // they stay, as a later renderer would have no other copy.
    if (m_handle && !m_sourcePath.empty())
        m_image = Image();
    return m_handle;
}

} // namespace engine
