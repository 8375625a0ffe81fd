/*
 * Cuts a rectangle out of a texture as a sprite and derives its texture coordinates and its size
 * in world units from that rectangle, the pivot and the pixels per unit.
 */
#include "platform/sprite.h"

#include <algorithm>

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border)
{
    std::shared_ptr<Sprite> sprite(new Sprite());
    if (texture) {
        const float xMin = std::clamp(rect.xMin(), 0.0f, static_cast<float>(texture->width()));
        const float yMin = std::clamp(rect.yMin(), 0.0f, static_cast<float>(texture->height()));
        // The lower limit is the clamped left edge, so the width can't turn negative. On a texture
        // 64 wide, a cut from 50 to 80 becomes 50 to 64, and one from 70 to 80 shrinks to zero
        // width at 64.
        const float xMax = std::clamp(rect.xMax(), xMin, static_cast<float>(texture->width()));
        const float yMax = std::clamp(rect.yMax(), yMin, static_cast<float>(texture->height()));
        rect = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
        sprite->SetName(texture->name());
    }
    sprite->sourceTexture = std::move(texture);
    sprite->area = rect;
    sprite->pivotPoint = pivot;
    sprite->unitPixels = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->borders = border;
    return sprite;
}

Rect Sprite::uvRect() const
{
    if (!sourceTexture) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(sourceTexture->width());
    const float h = static_cast<float>(sourceTexture->height());
    return {area.x / w, area.y / h, area.width / w, area.height / h};
}

Bounds Sprite::bounds() const
{
    const Vector2 size = area.size() / unitPixels;
    // The box is placed relative to the pivot, which sits at the origin. A 200 by 100 pixel sprite
    // at 100 pixels per unit measures 2 by 1; with its pivot at (0, 0) the centre is (1, 0.5).
    const Vector2 centre{(0.5f - pivotPoint.x) * size.x, (0.5f - pivotPoint.y) * size.y};
    return Bounds(Vector3(centre.x, centre.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}
