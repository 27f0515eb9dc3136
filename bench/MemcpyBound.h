#pragma once

#include "RecordedFrames.h"

#include <vector>

namespace bench {

// A bound below any compositor: each recorded quad's rows, clipped to the frame, copied once with
// memcpy from rows of its texture; no clear, no blend, no sampling.
class MemcpyBound {
public:
    explicit MemcpyBound(const RecordedFrames& recording);
    void replay(size_t frame);

private:
    const RecordedFrames& m_recording;
    int m_width, m_height;
    std::vector<uint32_t> m_pixels;
    std::vector<uint32_t> m_wide; // the rows of quads wider than their texture
};

} // namespace bench
