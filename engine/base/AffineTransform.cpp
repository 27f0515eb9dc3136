/*
 * Composes, inverts and applies 2D affine maps, each result a new value.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::rotation(float degreesClockwise)
{
    // The sign flips because the matrix below turns counter-clockwise for positive angles with y
    // up. For 90 degrees cs is about 0 and sn is -1, so (1, 0) lands on (0, -1).
    const double radians = -double(degreesClockwise) * M_PI / 180.0;
    const float cs = float(std::cos(radians));
    const float sn = float(std::sin(radians));
    return {cs, sn, -sn, cs, 0, 0};
}

AffineTransform AffineTransform::operator*(const AffineTransform& o) const
{
    return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
            b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Rect AffineTransform::apply(const Rect& r) const
{
    const Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const
{
    const float det = a * d - b * c;
    // A map that flattens the plane, such as scaling(0, 1), has no inverse. Identity is returned,
    // which also keeps the divisions below from dividing by zero.
    if (det == 0)
        return identity();
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace engine
