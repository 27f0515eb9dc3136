// Any bytes as a picture file, read as the game reads its pictures: the file gives its size or is
// refused with a reason, and a size it gives decodes into pixels of that size or is refused with a
// reason. Then a texture made from the file is drawn by a sprite for a frame.
#include "FuzzStage.h"

#include "engine/platform/ImageFile.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <cstdlib>
#include <vector>

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzStage stage("dot.png", 1, 1);
    const std::string path = stage.files.write("picture.png", data, size);
    ImageFile file;
    if (!file.open(path))
        return 0;
    if (file.getWidth() <= 0 || file.getHeight() <= 0)
        std::abort();
    // The game decodes into a texture of the size the file gives; this harness decodes only what fits
    // its own memory, into exactly the bytes a renderer gives, so writing past them is caught.
    const size_t width = size_t(file.getWidth()), height = size_t(file.getHeight());
    if (width * height <= 4096 * 4096) {
        std::vector<uint8_t> pixels(engine::Renderer::writerBytes(int(height), int(width * 4)));
        file.decodeInto(pixels.data(), int(width * 4));
    }
    if (Texture* texture = Texture::createFromFile(path)) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        stage.scene()->addChild(sprite);
        stage.stepFrames(1, 1.0f / 60);
        sprite->removeFromParent();
        stage.stepFrames(1, 0); // drains the pool
    }
    return 0;
}
