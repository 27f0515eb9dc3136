#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteFrame;

// Sprite frames by name, added and removed an atlas at a time. An atlas is an XML property list
// (see PropertyList) naming its texture and its frames; rectangles are in texture pixels with the
// origin at the texture's top-left corner:
//
//   <plist version="1.0">
//   <dict>
//     <key>texture</key><string>main_gameimage_pnt.png</string>   texture file, via the search paths
//     <key>frames</key>
//     <dict>
//       <key>main_player_run_1.png</key>                          frame name
//       <dict>
//         <key>x</key><integer>0</integer>  <key>y</key><integer>0</integer>
//         <key>width</key><integer>64</integer>  <key>height</key><integer>96</integer>   as shown
//         <key>rotated</key><false/>         true: stored turned 90° clockwise, height × width
//         <key>offsetX</key><real>0</real>  <key>offsetY</key><real>0</real>   trimmed centre, px, y up
//         <key>originalWidth</key><integer>64</integer>  <key>originalHeight</key><integer>96</integer>
//       </dict>
//     </dict>
//   </dict>
//   </plist>
//
// `rotated`, the offsets and the original size may be left out (not rotated, no offset, untrimmed);
// the other keys are required. A frame must lie inside its texture.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds the atlas's frames (once per file); a frame name already known is replaced. A missing or
    // malformed atlas, or a missing texture, logs one line and adds nothing. True when loaded.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Removes the frames that file added; sprites showing them keep them.
    void removeSpriteFramesFromFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Null when no loaded atlas has the frame, with one log line the first time the name is missed.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;

private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> m_frames; // asked by a name in a buffer too
    std::map<std::string, std::vector<RefPtr<SpriteFrame>>> m_framesByFile;
    mutable std::set<std::string, std::less<>> m_missedNames; // logged once each: a broken atlas would flood the log
};

} // namespace engine
