#include "engine/scene/Texture.h"

#include "engine/scene/Director.h"

namespace engine {

Texture* Texture::create(Image image, std::string sourcePath)
{
    if (image.empty())
        return nullptr;
    auto* texture = new Texture(std::move(image), std::move(sourcePath));
    texture->autorelease();
    return texture;
}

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
    if (m_handle && director->getRendererGeneration() == m_rendererGeneration)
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
    // One upload attempt per renderer: a failure is not retried (and logged) every frame.
    if (m_uploadTried && director->getRendererGeneration() == m_rendererGeneration)
        return m_handle;
    m_handle = nullptr;
    Renderer* renderer = director->getRenderer();
    if (!renderer)
        return nullptr;
    m_uploadTried = true;
    m_renderer = renderer;
    m_rendererGeneration = director->getRendererGeneration();
    if (m_image.empty() && (m_sourcePath.empty() || !m_image.load(m_sourcePath)))
        return nullptr;
    m_handle = renderer->createTexture(m_image);
    if (m_handle && !m_sourcePath.empty())
        m_image = Image();
    return m_handle;
}

} // namespace engine
