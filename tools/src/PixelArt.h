#pragma once

#include "tools/src/Canvas.h"
#include "tools/src/Palette.h"

#include <string>

namespace assets {

// Reads a sprite authored as text and renders it to device pixels.
//
//   # comment
//   scale 4              device pixels per art pixel (default 2: one art pixel per point)
//   color k 1a1410       a colour for this file only, on top of the shared palette
//   grid                 every following line is one row of pixel codes
//   ..kkkk..
//
// Any fault (unknown code, ragged rows, bad keyword) throws SourceError naming file and line.
class PixelArt {
public:
    static Canvas load(const std::string& path, const Palette& shared);
};

} // namespace assets
