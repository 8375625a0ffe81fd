/*
 * Keeps a small image in memory, either as one colour for the whole area or as a full pixel array.
 * Filling the whole surface chooses the first form and frees it from per-pixel work; a partial
 * write first calls Materialise to get the second. Fill and Draw limit their rectangle through
 * Clip, while Read goes through At, which understands both forms.
 */
#include "platform/rendering/null_surface.h"

#include <algorithm>

namespace rendering {

NullSurface::Span NullSurface::Clip(const Rect& rect) const
{
    // A rectangle without area stands for the whole surface.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return {0, 0, w, h};
    // Edges round to the nearest pixel: 0.4 to 2.6 gives 0 to 3, so columns 0, 1 and 2. x1 is
    // exclusive and not below x0, so a rectangle outside gives an empty span.
    const int x0 = std::clamp(Mathf::FloorToInt(rect.xMin() + 0.5f), 0, w);
    const int y0 = std::clamp(Mathf::FloorToInt(rect.yMin() + 0.5f), 0, h);
    const int x1 = std::clamp(Mathf::FloorToInt(rect.xMax() + 0.5f), x0, w);
    const int y1 = std::clamp(Mathf::FloorToInt(rect.yMax() + 0.5f), y0, h);
    return {x0, y0, x1, y1};
}

void NullSurface::Materialise()
{
    // The array is not valid while uniform is set, so this must run before single pixels are
    // written.
    if (!uniform) return;
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
    uniform = false;
}

void NullSurface::Fill(const Rect& rect, Color32 color)
{
    const Span area = Clip(rect);
    if (area.x0 == 0 && area.y0 == 0 && area.x1 == w && area.y1 == h) {
        uniform = true;
        fill = color;
        pixels.clear();
        return;
    }
    Materialise();
    for (int y = area.y0; y < area.y1; ++y) {
        // Rows follow one another, so pixel (x, y) sits at y * w + x.
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w + area.x0, area.x1 - area.x0, color);
    }
}

Color32 NullSurface::At(int x, int y) const
{
    // With a pixel array, coordinates outside give transparent black.
    if (uniform || x < 0 || y < 0 || x >= w || y >= h) return uniform ? fill : Color32{0, 0, 0, 0};
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
}

std::vector<Color32> NullSurface::Read(int x, int y, int width, int height) const
{
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)));
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) out.push_back(At(column, row));
    }
    return out;
}

void NullSurface::Draw(const Rect& rect, std::span<const Color32> source, int sourceWidth, int sourceHeight)
{
    // The source must hold at least width times height pixels, which keeps the lookup below within
    // it.
    if (sourceWidth <= 0 || sourceHeight <= 0 ||
        source.size() < static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(sourceHeight)) {
        return;
    }
    const Span area = Clip(rect);
    const int spanW = std::max(1, area.x1 - area.x0), spanH = std::max(1, area.y1 - area.y0);
    Materialise();
    for (int y = area.y0; y < area.y1; ++y) {
        // Picks source pixels without blending: 2 rows stretched over 4 give 0, 0, 1, 1.
        const int sy = std::min(sourceHeight - 1, (y - area.y0) * sourceHeight / spanH);
        for (int x = area.x0; x < area.x1; ++x) {
            const int sx = std::min(sourceWidth - 1, (x - area.x0) * sourceWidth / spanW);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                source[static_cast<std::size_t>(sy) * static_cast<std::size_t>(sourceWidth) +
                       static_cast<std::size_t>(sx)];
        }
    }
}

void NullSurface::Draw(const Rect& rect, const NullSurface& source)
{
    // A uniform source has no pixel array to read, and Fill can keep this surface uniform too when
    // the whole area is covered.
    if (source.uniform) {
        Fill(rect, source.fill);
        return;
    }
    Draw(rect, source.pixels, source.w, source.h);
}

}  // namespace rendering
