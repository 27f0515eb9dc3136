// Any bytes as an atlas over a real 2048 × 2048 texture (as large as the game's own atlases, whose
// copies in the corpus name it): the loader adds well-placed frames or nothing.
#include "FuzzStage.h"

#include "engine/base/PropertyList.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"

#include <cstdlib>

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzStage stage("atlas.png", 2048, 2048);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    const std::string atlas = stage.files.write("atlas.plist", data, size);
    if (cache->addSpriteFramesWithFile("atlas.plist")) {
        // A loaded atlas was a well-formed list: each of its frames is known and lies in its texture.
        std::string error;
        const std::optional<PropertyList> list = PropertyList::read(atlas, error);
        if (!list || !list->find("frames"))
            std::abort();
        for (const PropertyList::Entry& entry : list->find("frames")->getEntries()) {
            const SpriteFrame* frame = cache->getSpriteFrameByName(entry.first);
            if (!frame)
                std::abort();
            const Rect& r = frame->getRectInPixels();
            const bool rotated = frame->isRotated();
            const float w = rotated ? r.size.height : r.size.width, h = rotated ? r.size.width : r.size.height;
            if (r.origin.x < 0 || r.origin.y < 0 || w <= 0 || h <= 0 ||
                r.origin.x + w > float(frame->getTexture()->getPixelWidth()) ||
                r.origin.y + h > float(frame->getTexture()->getPixelHeight()))
                std::abort();
        }
    }
    cache->removeSpriteFramesFromFile("atlas.plist");
    stage.stepFrames(1, 0); // the frame's end drains the autorelease pool, as in the game
    return 0;
}
