// Paints one picture of the icon set from vector shapes. A shape is a signed distance: negative inside, positive
// outside, in the picture's own units, where the picture spans -1..1 on both axes with y up. Filling a shape
// blends it over what is painted already, its edge smoothed over one pixel, so a picture stays crisp at the size
// it is drawn at and when the interface shows it larger.
#pragma once

#include <functional>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"

using ShapeDistance = std::function<float(Vector2)>;

class IconPainter {
public:
    explicit IconPainter(int sizeInPixels);

    // Blends `colour` over the picture inside `shape`.
    void Fill(const ShapeDistance& shape, const Color& colour);
    // A blurred fill: full inside `shape` less `softness`, fading out to `softness` beyond its edge.
    void Glow(const ShapeDistance& shape, const Color& colour, float softness);
    int size() const { return pixels; }
    // Rows from the bottom up, straight alpha.
    std::vector<Color32> Pixels() const;

private:
    void Blend(int x, int y, const Color& colour, float coverage);
    Vector2 PointOf(int x, int y) const;

    int pixels;
    std::vector<Color> canvas;
};

// The shapes pictures are made of, and the ways to combine them.
namespace Shapes {
ShapeDistance Circle(Vector2 centre, float radius);
// A rectangle of half-size `half` whose corners are rounded by `radius`.
ShapeDistance RoundedBox(Vector2 centre, Vector2 half, float radius);
// A stroke from `from` to `to`, `halfWidth` on each side, with round ends.
ShapeDistance Segment(Vector2 from, Vector2 to, float halfWidth);
ShapeDistance Ring(Vector2 centre, float radius, float halfWidth);
// The part of a ring between two angles (radians, counter-clockwise from +x), with round ends.
ShapeDistance Arc(Vector2 centre, float radius, float halfWidth, float fromAngle, float toAngle);
// A closed outline, in either winding.
ShapeDistance Polygon(std::vector<Vector2> corners);
// A five-pointed star, one point straight up, its points at `outer` and its notches at `inner` from the centre.
ShapeDistance Star(Vector2 centre, float outer, float inner);
ShapeDistance Union(ShapeDistance first, ShapeDistance second);
ShapeDistance Subtract(ShapeDistance shape, ShapeDistance hole);
ShapeDistance Intersect(ShapeDistance first, ShapeDistance second);
// The shape grown (or, negative, shrunk) by `amount`.
ShapeDistance Grown(ShapeDistance shape, float amount);
// The shape turned by `angle` radians counter-clockwise round `pivot`.
ShapeDistance Rotated(ShapeDistance shape, Vector2 pivot, float angle);
}  // namespace Shapes
