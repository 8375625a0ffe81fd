// The null backend's pixels of one target. A clear of the whole target only remembers the colour, so clearing
// a full-screen target every frame costs nothing until someone writes part of it or reads it back.
#pragma once

#include <span>
#include <vector>

#include "platform/asset.h"
#include "platform/color.h"
#include "platform/math.h"

namespace rendering {

class NullSurface final : public DeviceResource {
public:
    NullSurface(int width, int height) : w(width), h(height) {}

    int width() const { return w; }
    int height() const { return h; }
    // Rectangles are clipped to the surface; an empty rectangle means all of it.
    void Fill(const Rect& rect, Color32 color);
    Color32 At(int x, int y) const;
    std::vector<Color32> Read(int x, int y, int width, int height) const;
    // Copies pixels of a sourceWidth x sourceHeight image over rect, nearest pixel.
    void Draw(const Rect& rect, std::span<const Color32> source, int sourceWidth, int sourceHeight);
    void Draw(const Rect& rect, const NullSurface& source);

private:
    struct Span {
        int x0, y0, x1, y1;
    };
    Span Clip(const Rect& rect) const;
    void Materialise();

    int w;
    int h;
    bool uniform = true;
    Color32 fill{0, 0, 0, 0};
    std::vector<Color32> pixels;
};

}  // namespace rendering
