#pragma once

#include "RecordedFrames.h"

#include <pixman.h>

#include <map>
#include <tuple>
#include <vector>

namespace engine {
class Image;
}

namespace bench {

// The floor a frame of the engine must beat: pixman, the fastest general compositor at hand,
// compositing the same recorded quads into a frame of the same format, as a program that knows only
// the quads would: the frame cleared, each quad copied straight from its texture where it is shown
// texel for texel and through a transform (nearest texel, its region alone) where it is not, tinted
// and faded through a solid mask.
class PixmanFloor {
public:
    explicit PixmanFloor(const RecordedFrames& recording);
    ~PixmanFloor();
    PixmanFloor(const PixmanFloor&) = delete;
    PixmanFloor& operator=(const PixmanFloor&) = delete;

    void replay(size_t frame);
    void readPixels(engine::Image& out) const;

private:
    void draw(const RecordedFrames::Quad& quad);
    void paint(pixman_image_t* source, int atX, int atY, int x, int y, int w, int h, const RecordedFrames::Quad& quad);
    pixman_image_t* view(int texture, int x0, int y0, int x1, int y1);

    const RecordedFrames& m_recording;
    int m_width, m_height;
    std::vector<uint32_t> m_pixels;
    pixman_image_t* m_frame;
    std::vector<pixman_image_t*> m_textures;
    std::map<std::tuple<int, int, int, int, int>, pixman_image_t*> m_views;
    uint32_t m_solidPixel = 0, m_alphaPixel = 0, m_colourPixel = 0;
    pixman_image_t* m_solid;
    pixman_image_t* m_alpha;
    pixman_image_t* m_colour;
};

} // namespace bench
