/*
 * Gathers named pictures in a map and, when written out, packs them into one PNG texture with a
 * property list giving each frame's place. Frames have to be added before write, which leaves the
 * atlas itself unchanged. Bad frames and failed packing surface as exceptions that carry the atlas
 * name.
 */
#include "tools/src/Atlas.h"

#include "tools/src/Plist.h"
#include "tools/src/ShelfPacker.h"

#include <stdexcept>
#include <vector>

namespace assets {

namespace {

constexpr int kPadding = 2;
constexpr int kMaxTextureSide = 2048;

} // namespace

void Atlas::add(const std::string& frameName, Canvas picture)
{
    if (picture.empty())
        throw std::runtime_error(m_name + ": frame " + frameName + " is empty");
    // emplace keeps the picture already stored under a taken name, so a duplicate is refused, not
    // swapped in.
    if (!m_frames.emplace(frameName, std::move(picture)).second)
        throw std::runtime_error(m_name + ": frame " + frameName + " is defined twice");
}

const Canvas& Atlas::frame(const std::string& frameName) const
{
    auto it = m_frames.find(frameName);
    if (it == m_frames.end())
        throw std::runtime_error(m_name + ": no frame " + frameName);
    return it->second;
}

void Atlas::write(const std::string& dir) const
{
    std::vector<ShelfPacker::Box> boxes;
    for (const auto& [name, picture] : m_frames)
        boxes.push_back({picture.width(), picture.height()});
    ShelfPacker::Result packed;
    try {
        packed = ShelfPacker(kPadding, kMaxTextureSide).pack(boxes);
    } catch (const std::exception& e) {
        throw std::runtime_error(m_name + ": " + e.what());
    }

    Canvas texture(packed.width, packed.height);
    Plist plist;
    Plist::Dict root = plist.root();
    root.setString("texture", m_name + ".png");
    Plist::Dict frames = root.addDict("frames");
    // Places are matched to pictures by position alone: the boxes were pushed in this same map
    // order, so both loops must walk m_frames alike.
    size_t i = 0;
    for (const auto& [name, picture] : m_frames) {
        const ShelfPacker::Place& at = packed.places[i++];
        texture.draw(picture, at.x, at.y);
        Plist::Dict frame = frames.addDict(name);
        frame.setInteger("x", at.x);
        frame.setInteger("y", at.y);
        frame.setInteger("width", picture.width());
        frame.setInteger("height", picture.height());
        // Frames are packed upright and untrimmed, hence zero offsets and an original size equal
        // to the packed one.
        frame.setBool("rotated", false);
        frame.setReal("offsetX", 0);
        frame.setReal("offsetY", 0);
        frame.setInteger("originalWidth", picture.width());
        frame.setInteger("originalHeight", picture.height());
    }
    texture.savePng(dir + "/" + m_name + ".png");
    plist.save(dir + "/" + m_name + ".plist");
}

} // namespace assets
