/*
 * Loads atlases into a table of frames by name and answers lookups from it. An atlas passes
 * through path lookup, parsing, a check of its texture's name, texture loading and readFrames, and
 * the tables change only after the last of these succeeds. Each frame is then held twice: by name
 * for lookups, and under its atlas file so that removal knows which frames to take out. Names that
 * were missed are remembered so that a lookup repeated every frame logs once.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PrintableText.h"
#include "engine/base/PropertyList.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {

namespace {

// NaN fails the first comparison. Infinity passes both, and is turned away later by the check
// against the texture's size.
bool isWhole(double v)
{
    return v >= 0 && std::floor(v) == v;
}

// Frames keep their geometry in floats: a value past a float's range would be infinite there.
bool fitsFloat(double v)
{
    return std::fabs(v) <= double(std::numeric_limits<float>::max());
}

// The frames of one atlas, or false with the problem in `error`.
bool readFrames(const PropertyList& atlas, Texture* texture, std::vector<RefPtr<SpriteFrame>>& frames,
                std::string& error)
{
    const PropertyList* list = atlas.find("frames");
    if (!list || list->getType() != PropertyList::Type::Dict) {
        error = "no 'frames' dict";
        return false;
    }
    const double textureWidth = texture->getPixelWidth(), textureHeight = texture->getPixelHeight();
    for (const PropertyList::Entry& entry : list->getEntries()) {
        const std::string name = printableText(entry.first, 60); // as messages quote it
        if (entry.second.getType() != PropertyList::Type::Dict) {
            error = "frame " + name + " is not a dict";
            return false;
        }
        const PropertyList& dict = entry.second;
        // A key left out would read as 0, which is a valid x or y, so absence has to be tested
        // separately. Only the first missing key is reported, and `error` must be empty on entry
        // for this to work.
        for (const char* key : {"x", "y", "width", "height"})
            if (!dict.find(key) && error.empty())
                error = std::string("no '") + key + "'";
        const double x = dict.getNumber("x", 0, error), y = dict.getNumber("y", 0, error);
        const double width = dict.getNumber("width", 0, error), height = dict.getNumber("height", 0, error);
        const bool rotated = dict.getBool("rotated", false, error);
        const double offsetX = dict.getNumber("offsetX", 0, error), offsetY = dict.getNumber("offsetY", 0, error);
        const double originalWidth = dict.getNumber("originalWidth", width, error);
        const double originalHeight = dict.getNumber("originalHeight", height, error);
        // One test covers the missing keys and whatever the readers above reported; the frame's
        // name is put in front so that the log line shows where to look.
        if (!error.empty()) {
            error = "frame " + name + ": " + error;
            return false;
        }
        if (!isWhole(x) || !isWhole(y) || !isWhole(width) || !isWhole(height) || width == 0 || height == 0 ||
            originalWidth <= 0 || originalHeight <= 0) {
            error = "frame " + name + ": position and size must be whole pixels, the size not empty";
            return false;
        }
        // NaN is caught here too: it slips through the `<= 0` tests above, but fails the
        // comparison in fitsFloat.
        if (!fitsFloat(offsetX) || !fitsFloat(offsetY) || !fitsFloat(originalWidth) || !fitsFloat(originalHeight)) {
            error = "frame " + name + ": offset or original size beyond a float's range";
            return false;
        }
        // The bounds apply to the area as stored. In a 256 pixel wide texture, a 64 × 96 frame at
        // x = 180 fits upright (244) but not rotated (276).
        const double storedWidth = rotated ? height : width, storedHeight = rotated ? width : height;
        if (x + storedWidth > textureWidth || y + storedHeight > textureHeight) {
            error = "frame " + name + " lies outside the texture";
            return false;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, Rect(float(x), float(y), float(width), float(height)), rotated,
                                                 Vec2(float(offsetX), float(offsetY)),
                                                 Size(float(originalWidth), float(originalHeight)));
        // The full name is kept as the lookup key; `name` is only the shortened form for messages.
        frame->setName(entry.first);
        frames.emplace_back(frame);
    }
    return true;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    // Never destroyed: at exit the renderer its textures live in may be gone already.
    static auto* cache = new SpriteFrameCache();
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    // The name as passed in is the key, not the resolved path, so removal must use the same
    // spelling.
    if (isSpriteFramesWithFileLoaded(plist))
        return true;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    if (path.empty()) {
        log("atlas %s not found in the resource search paths", plist.c_str());
        return false;
    }
    std::string error;
    const std::optional<PropertyList> atlas = PropertyList::read(path, error);
    const std::string textureFile = atlas ? atlas->getString("texture", "", error) : "";
    if (atlas && textureFile.empty() && error.empty())
        error = "no 'texture'";
    // The texture name comes from the atlas's own text, so it is checked before anything is opened
    // under it.
    if (error.empty() && !FileUtils::isNameWithinResources(textureFile, path))
        error = "its texture " + printableText(textureFile, 200) + " lies outside the resource folders";
    if (!error.empty()) {
        log("atlas %s is malformed: %s", plist.c_str(), error.c_str());
        return false;
    }
    Texture* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("atlas %s: its texture %s cannot be loaded", plist.c_str(), printableText(textureFile, 200).c_str());
        return false;
    }
    // Frames gather in a local list first, so an atlas that fails at its last frame leaves both
    // tables untouched.
    std::vector<RefPtr<SpriteFrame>> frames;
    if (!readFrames(*atlas, texture, frames, error)) {
        log("atlas %s is malformed: %s", plist.c_str(), error.c_str());
        return false;
    }
    // Must come before the move below, which empties `frames`. A replaced frame stays alive in the
    // list of the atlas that brought it.
    for (const RefPtr<SpriteFrame>& frame : frames)
        m_frames[frame->getName()] = frame;
    m_framesByFile[plist] = std::move(frames);
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    const auto file = m_framesByFile.find(plist);
    if (file == m_framesByFile.end())
        return;
    for (const RefPtr<SpriteFrame>& frame : file->second) {
        // A later atlas may have replaced the name with a frame of its own.
        const auto found = m_frames.find(frame->getName());
        // Compares the frames themselves, as the name alone cannot tell whose entry it is: if
        // atlases A and B both define `run` and B came later, removing A leaves B's `run` in
        // place.
        if (found != m_frames.end() && found->second.get() == frame.get())
            m_frames.erase(found);
    }
    m_framesByFile.erase(file);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return m_framesByFile.count(plist) != 0;
}

// The pointer returned is not retained for the caller, who must hold a reference to keep the frame
// beyond the atlas's removal.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const
{
    const auto found = m_frames.find(name);
    if (found == m_frames.end()) {
        if (m_missedNames.find(name) == m_missedNames.end()) {
            // The set's copy is logged rather than `name`, because a string_view need not end in a
            // null character, which %s relies on.
            const std::string& missed = *m_missedNames.emplace(name).first;
            log("sprite frame %s is not in any loaded atlas", missed.c_str());
        }
        return nullptr;
    }
    return found->second.get();
}

} // namespace engine
