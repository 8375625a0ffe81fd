// platform/sprite.h: a rectangle of a texture with a pivot and a border for nine-slicing. Rectangles and
// borders are in texture pixels; the pivot is normalised in the rectangle (0.5, 0.5 is the centre).
#pragma once

#include <memory>

#include "platform/asset.h"
#include "platform/math.h"
#include "platform/texture.h"

class Sprite final : public Asset {
public:
    // A rect outside the texture is clipped to it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {});

    const std::shared_ptr<Texture2D>& texture() const { return sourceTexture; }
    Rect rect() const { return area; }
    Vector2 pivot() const { return pivotPoint; }
    // left, bottom, right, top
    Vector4 border() const { return borders; }
    float pixelsPerUnit() const { return unitPixels; }
    // The rectangle as normalised texture coordinates.
    Rect uvRect() const;
    // Size in world units, centred on the pivot.
    Bounds bounds() const;

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> sourceTexture;
    Rect area;
    Vector2 pivotPoint{0.5f, 0.5f};
    Vector4 borders;
    float unitPixels = 100.0f;
};
