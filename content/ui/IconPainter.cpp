/*
 * Turns signed-distance closures into a smooth-edged square picture. Fill and Glow sample a shape
 * at each pixel's centre, turn the distance into coverage and pass it to Blend, which composes on
 * a float canvas; Pixels converts the result to bytes. Later calls cover earlier ones, so pictures
 * are painted from back to front. The functions in Shapes return closures that own copies of their
 * arguments, so shapes can be nested and built from temporaries.
 */
#include "content/ui/IconPainter.h"

#include <cmath>
#include <utility>

// Unpainted pixels are clear but white, so filtering that mixes neighbouring texels does not pull
// a dark fringe into a white icon's edge.
IconPainter::IconPainter(int sizeInPixels) : pixels(sizeInPixels), canvas(static_cast<std::size_t>(sizeInPixels * sizeInPixels), Color{1.0f, 1.0f, 1.0f, 0.0f})
{
}

Vector2 IconPainter::PointOf(int x, int y) const
{
    const float scale = 2.0f / static_cast<float>(pixels);
    // The half steps to the pixel's centre: at 128 pixels, x = 0 gives about -0.992 and x = 127
    // gives 0.992.
    return {(static_cast<float>(x) + 0.5f) * scale - 1.0f, (static_cast<float>(y) + 0.5f) * scale - 1.0f};
}

void IconPainter::Fill(const ShapeDistance& shape, const Color& colour)
{
    const float pixel = 2.0f / static_cast<float>(pixels);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            // Coverage is 0.5 on the outline, 1 from half a pixel inside and 0 from half a pixel
            // outside.
            Blend(x, y, colour, Mathf::Clamp01(0.5f - shape(PointOf(x, y)) / pixel));
        }
    }
}

void IconPainter::Glow(const ShapeDistance& shape, const Color& colour, float softness)
{
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const float distance = shape(PointOf(x, y));
            // t runs from 0 at `softness` inside to 1 at `softness` outside, then smoothstep eases
            // both ends. `softness` is the divisor, so it must be above zero.
            const float t = Mathf::Clamp01((distance + softness) / (2.0f * softness));
            Blend(x, y, colour, 1.0f - t * t * (3.0f - 2.0f * t));
        }
    }
}

// Straight-alpha "over": the new colour weighted by its alpha and coverage, on top of the old one.
void IconPainter::Blend(int x, int y, const Color& colour, float coverage)
{
    const float alpha = colour.a * coverage;
    // This also keeps outAlpha above zero for the division in mix.
    if (alpha <= 0.0f) return;
    Color& under = canvas[static_cast<std::size_t>(y * pixels + x)];
    const float outAlpha = alpha + under.a * (1.0f - alpha);
    const auto mix = [&](float top, float bottom) { return (top * alpha + bottom * under.a * (1.0f - alpha)) / outAlpha; };
    under = {mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b), outAlpha};
}

std::vector<Color32> IconPainter::Pixels() const
{
    std::vector<Color32> out;
    out.reserve(canvas.size());
    for (const Color& colour : canvas) out.emplace_back(colour);
    return out;
}

namespace {
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float SegmentDistance(Vector2 point, Vector2 from, Vector2 to)
{
    const Vector2 along = to - from;
    const float length = along.sqrMagnitude();
    // `length` is squared, as the projection needs. Clamping t gives the stroke its round ends,
    // and a zero-length segment becomes a dot.
    const float t = length > 0.0f ? Mathf::Clamp01(Vector2::Dot(point - from, along) / length) : 0.0f;
    return (point - (from + along * t)).magnitude();
}

float Wrapped(float angle)
{
    const float turn = 2.0f * Mathf::kPI;
    angle = std::fmod(angle, turn);
    // fmod keeps the sign of its input, so a negative remainder needs one more turn: -90 degrees
    // becomes 270.
    return angle < 0.0f ? angle + turn : angle;
}
}  // namespace

ShapeDistance Shapes::Circle(Vector2 centre, float radius)
{
    return [=](Vector2 p) { return (p - centre).magnitude() - radius; };
}

ShapeDistance Shapes::RoundedBox(Vector2 centre, Vector2 half, float radius)
{
    return [=](Vector2 p) {
        // q is measured from the corner circle's centre, with all four corners folded into one.
        // For half (0.5, 0.3) and radius 0.1, a point 0.7 to the right has q = (0.3, -0.2) and
        // distance 0.3 - 0.1 = 0.2.
        const Vector2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
        const Vector2 outside{Mathf::Max(q.x, 0.0f), Mathf::Max(q.y, 0.0f)};
        return outside.magnitude() + Mathf::Min(Mathf::Max(q.x, q.y), 0.0f) - radius;
    };
}

ShapeDistance Shapes::Segment(Vector2 from, Vector2 to, float halfWidth)
{
    return [=](Vector2 p) { return SegmentDistance(p, from, to) - halfWidth; };
}

ShapeDistance Shapes::Ring(Vector2 centre, float radius, float halfWidth)
{
    return [=](Vector2 p) { return std::abs((p - centre).magnitude() - radius) - halfWidth; };
}

ShapeDistance Shapes::Arc(Vector2 centre, float radius, float halfWidth, float fromAngle, float toAngle)
{
    const float span = Wrapped(toAngle - fromAngle);
    const Vector2 start = centre + Vector2{std::cos(fromAngle), std::sin(fromAngle)} * radius;
    const Vector2 end = centre + Vector2{std::cos(toAngle), std::sin(toAngle)} * radius;
    return [=](Vector2 p) {
        const Vector2 offset = p - centre;
        // Measuring from the start angle lets one comparison work across the zero direction: an
        // arc from 350 to 10 degrees has a span of 20.
        const float angle = Wrapped(Mathf::Atan2(offset.y, offset.x) - fromAngle);
        if (angle <= span) return std::abs(offset.magnitude() - radius) - halfWidth;
        return Mathf::Min((p - start).magnitude(), (p - end).magnitude()) - halfWidth;
    };
}

ShapeDistance Shapes::Polygon(std::vector<Vector2> corners)
{
    return [corners = std::move(corners)](Vector2 p) {
        float nearest = Mathf::Infinity;
        bool inside = false;
        // j trails i and starts at the last corner, which closes the outline. With no corners the
        // loop is skipped and the distance stays infinite, so nothing is painted.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vector2 a = corners[j], b = corners[i];
            nearest = Mathf::Min(nearest, SegmentDistance(p, a, b));
            const bool crosses = (a.y > p.y) != (b.y > p.y);
            // Counts the edges to the right of p; an odd count means inside. Multiplying by the
            // edge's rise makes the sign the same for either winding.
            if (crosses && Cross(b - a, p - a) * (b.y - a.y) > 0.0f) inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

ShapeDistance Shapes::Star(Vector2 centre, float outer, float inner)
{
    std::vector<Vector2> corners;
    for (int i = 0; i < 10; ++i) {
        const float angle = (90.0f + 36.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + Vector2{std::cos(angle), std::sin(angle)} * radius);
    }
    return Polygon(std::move(corners));
}

ShapeDistance Shapes::Union(ShapeDistance first, ShapeDistance second)
{
    return [=](Vector2 p) { return Mathf::Min(first(p), second(p)); };
}

ShapeDistance Shapes::Subtract(ShapeDistance shape, ShapeDistance hole)
{
    // Negating the hole swaps its inside and outside: 0.1 deep in the shape but 0.05 deep in the
    // hole gives max(-0.1, 0.05) = 0.05, outside.
    return [=](Vector2 p) { return Mathf::Max(shape(p), -hole(p)); };
}

ShapeDistance Shapes::Intersect(ShapeDistance first, ShapeDistance second)
{
    return [=](Vector2 p) { return Mathf::Max(first(p), second(p)); };
}

ShapeDistance Shapes::Grown(ShapeDistance shape, float amount)
{
    return [=](Vector2 p) { return shape(p) - amount; };
}

ShapeDistance Shapes::Rotated(ShapeDistance shape, Vector2 pivot, float angle)
{
    const float c = std::cos(-angle), s = std::sin(-angle);
    // Turns the sampled point backwards instead of the shape: for a quarter turn about the origin,
    // (0, 1) looks up (1, 0).
    return [=](Vector2 p) {
        const Vector2 d = p - pivot;
        return shape(pivot + Vector2{d.x * c - d.y * s, d.x * s + d.y * c});
    };
}
