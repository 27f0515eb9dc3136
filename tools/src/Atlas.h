#pragma once

#include "tools/src/Canvas.h"

#include <map>
#include <string>

namespace assets {

// A named set of frames packed into one texture and described by a property list.
class Atlas {
public:
    // name without extension, e.g. "main_gameimage_pnt" gives main_gameimage_pnt.png and .plist
    explicit Atlas(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    // frameName includes ".png", as the game asks for it. Throws on a duplicate or empty frame.
    void add(const std::string& frameName, Canvas picture);
    bool contains(const std::string& frameName) const { return m_frames.count(frameName) != 0; }
    const Canvas& frame(const std::string& frameName) const;
    const std::map<std::string, Canvas>& frames() const { return m_frames; }

    // Writes <dir>/<name>.png and <dir>/<name>.plist.
    void write(const std::string& dir) const;

private:
    std::string m_name;
    std::map<std::string, Canvas> m_frames;
};

} // namespace assets
