#pragma once

#include <cstddef>
#include <vector>

namespace assets {

// Places rectangles on horizontal shelves, tallest first, inside the smallest texture that holds them.
class ShelfPacker {
public:
    struct Box {
        int width = 0, height = 0;
    };
    struct Place {
        int x = 0, y = 0;
    };
    struct Result {
        int width = 0, height = 0;
        std::vector<Place> places; // in the order of the boxes given
    };

    ShelfPacker(int padding, int maxSide) : m_padding(padding), m_maxSide(maxSide) {}

    // Throws std::runtime_error when the boxes do not fit in maxSide × maxSide.
    Result pack(const std::vector<Box>& boxes) const;

private:
    Result packWithWidth(const std::vector<Box>& boxes, const std::vector<size_t>& order, int width) const;

    int m_padding;
    int m_maxSide;
};

} // namespace assets
