/*
 * Makes a texture from an Image by passing the virtual createTexture a writer that copies its
 * rows.
 */
#include "engine/platform/Renderer.h"

#include "engine/platform/Image.h"

#include <cstring>

namespace engine {

TextureHandle Renderer::createTexture(const Image& image)
{
    const int width = image.getWidth();
    return createTexture(width, image.getHeight(), [&image, width](uint8_t* pixels, int pitch) {
        // Row by row, as pitch may exceed the image's packed width * 4.
        for (int y = 0; y < image.getHeight(); ++y)
            std::memcpy(pixels + size_t(y) * size_t(pitch), image.data() + size_t(y) * size_t(width) * 4,
                        size_t(width) * 4);
        return true;
    });
}

} // namespace engine
