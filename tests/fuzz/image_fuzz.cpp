// Any bytes as a picture file: load() gives an image or says why, and an image it gives is whole and
// becomes a texture that a sprite draws for a frame.
#include "FuzzStage.h"

#include "engine/platform/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <cstdlib>

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzStage stage("dot.png", 1, 1);
    Image image;
    if (!image.load(stage.files.write("picture.png", data, size)))
        return 0;
    if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.empty())
        std::abort();
    // Every row is there: reading the last pixel would overrun a short buffer.
    const uint32_t last = image.pixel(image.getWidth() - 1, image.getHeight() - 1);
    image.setPixel(image.getWidth() - 1, image.getHeight() - 1, last);
    Texture* texture = Texture::create(std::move(image));
    if (!texture)
        return 0;
    Sprite* sprite = Sprite::createWithTexture(texture);
    stage.scene()->addChild(sprite);
    stage.stepFrames(1, 1.0f / 60);
    sprite->removeFromParent();
    stage.stepFrames(1, 0); // drains the pool
    return 0;
}
