#include <algorithm>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/sprite.h"
#include "platform/ui_graphics.h"

namespace {

// The screen point at (u, v) of a quad given by its corners (bottom left, top left, top right, bottom right).
Vector2 Bilinear(const Vector2 corners[4], float u, float v)
{
    const Vector2 bottom = Vector2::LerpUnclamped(corners[0], corners[3], u);
    const Vector2 top = Vector2::LerpUnclamped(corners[1], corners[2], u);
    return Vector2::LerpUnclamped(bottom, top, v);
}

// The corners of part (normalised in the quad) of the quad.
void SubQuad(const Vector2 corners[4], const Rect& part, Vector2 out[4])
{
    out[0] = Bilinear(corners, part.xMin(), part.yMin());
    out[1] = Bilinear(corners, part.xMin(), part.yMax());
    out[2] = Bilinear(corners, part.xMax(), part.yMax());
    out[3] = Bilinear(corners, part.xMax(), part.yMin());
}

Rect Normalised(const Rect& part, const Rect& whole)
{
    const float w = whole.width != 0.0f ? whole.width : 1.0f;
    const float h = whole.height != 0.0f ? whole.height : 1.0f;
    return {(part.x - whole.x) / w, (part.y - whole.y) / h, part.width / w, part.height / h};
}

Rect Lerp(const Rect& area, const Rect& part)
{
    return {area.x + part.x * area.width, area.y + part.y * area.height, part.width * area.width,
            part.height * area.height};
}

}  // namespace

RectTransform* Graphic::rectTransform() const
{
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const
{
    return GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const
{
    const RectTransform* rect = rectTransform();
    if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera)) return false;
    return !isClipped || clipArea.Contains(screenPoint);
}

void Graphic::SetPassState(int depth, bool clipped, const Rect& clipRect, bool culled)
{
    drawDepth = depth;
    isClipped = clipped;
    clipArea = clipRect;
    if (culled == isCulled) return;
    isCulled = culled;
    try {
        onCullStateChanged.Raise(culled);
    } catch (...) {
        engine().ReportException(std::current_exception(), this);
    }
}

OverlayItem Graphic::BaseItem(const Vector2 corners[4], Color drawColor) const
{
    OverlayItem item;
    for (int i = 0; i < 4; ++i) item.corners[i] = corners[i];
    item.color = drawColor;
    item.material = materialRef.get();
    item.clipped = isClipped;
    item.clipRect = clipArea;
    return item;
}

void Graphic::Populate(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const
{
    out.push_back(BaseItem(corners, drawColor));
}

Vector2 Image::nativeSize() const
{
    if (!spriteRef) return {};
    const Canvas* host = canvas();
    const float unitPixels = host ? host->referencePixelsPerUnit() : 100.0f;
    return spriteRef->rect().size() * (unitPixels / spriteRef->pixelsPerUnit());
}

void Image::SetNativeSize()
{
    RectTransform* rect = rectTransform();
    if (!rect || !spriteRef) return;
    const Vector2 size = nativeSize();
    rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

Rect Image::AspectRect() const
{
    const RectTransform* rect = rectTransform();
    if (!rect) return {};
    Rect area = rect->rect();
    const bool fits = imageType == ImageType::Simple || imageType == ImageType::Filled;
    if (!keepAspect || !fits || !spriteRef || spriteRef->rect().height <= 0.0f || area.height <= 0.0f) return area;
    const float spriteAspect = spriteRef->rect().width / spriteRef->rect().height;
    const Vector2 pivot = rect->pivot();
    if (area.width / area.height > spriteAspect) {
        const float width = area.height * spriteAspect;
        area.x += (area.width - width) * pivot.x;
        area.width = width;
    } else {
        const float height = area.width / spriteAspect;
        area.y += (area.height - height) * pivot.y;
        area.height = height;
    }
    return area;
}

Rect Image::DrawnRect() const
{
    Rect area = AspectRect();
    if (imageType != ImageType::Filled) return area;
    if (method == FillMethod::Horizontal) {
        const float width = area.width * amount;
        if (origin == 1) area.x += area.width - width;
        area.width = width;
    } else if (method == FillMethod::Vertical) {
        const float height = area.height * amount;
        if (origin == 1) area.y += area.height - height;
        area.height = height;
    }
    return area;
}

void Image::Populate(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const
{
    if (imageType == ImageType::Filled && amount <= 0.0f) return;
    if (imageType == ImageType::Sliced && spriteRef && spriteRef->border().sqrMagnitude() > 0.0f) {
        PopulateSliced(corners, drawColor, out);
        return;
    }
    const RectTransform* rect = rectTransform();
    const Rect whole = rect ? rect->rect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const Rect drawn = DrawnRect();
    Vector2 quad[4];
    SubQuad(corners, Normalised(drawn, whole), quad);
    OverlayItem item = BaseItem(quad, drawColor);
    // A horizontal or vertical fill shows the matching part of the sprite; aspect fitting shows all of it.
    const Rect spriteUv = spriteRef ? spriteRef->uvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    item.uvRect = Lerp(spriteUv, Normalised(drawn, AspectRect()));
    item.texture = spriteRef ? spriteRef->texture().get() : nullptr;
    out.push_back(item);
}

void Image::PopulateSliced(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const
{
    const RectTransform* rect = rectTransform();
    if (!rect) return;
    const Rect area = rect->rect();
    const Rect pixels = spriteRef->rect();
    if (area.width <= 0.0f || area.height <= 0.0f || pixels.width <= 0.0f || pixels.height <= 0.0f) return;
    const Vector4 border = spriteRef->border();   // left, bottom, right, top in texture pixels
    const Canvas* host = canvas();
    const float toUnits = (host ? host->referencePixelsPerUnit() : 100.0f) / spriteRef->pixelsPerUnit();
    // Borders wider than the rectangle shrink together.
    float left = border.x * toUnits, right = border.z * toUnits, bottom = border.y * toUnits, top = border.w * toUnits;
    const float across = left + right, up = bottom + top;
    if (across > area.width && across > 0.0f) { left *= area.width / across; right *= area.width / across; }
    if (up > area.height && up > 0.0f) { bottom *= area.height / up; top *= area.height / up; }
    const float xs[4] = {0.0f, left / area.width, 1.0f - right / area.width, 1.0f};
    const float ys[4] = {0.0f, bottom / area.height, 1.0f - top / area.height, 1.0f};
    const float us[4] = {0.0f, border.x / pixels.width, 1.0f - border.z / pixels.width, 1.0f};
    const float vs[4] = {0.0f, border.y / pixels.height, 1.0f - border.w / pixels.height, 1.0f};
    const Rect spriteUv = spriteRef->uvRect();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !centre) continue;
            const Rect part = Rect::MinMaxRect(xs[column], ys[row], xs[column + 1], ys[row + 1]);
            if (part.width <= 0.0f || part.height <= 0.0f) continue;
            Vector2 quad[4];
            SubQuad(corners, part, quad);
            OverlayItem item = BaseItem(quad, drawColor);
            item.texture = spriteRef->texture().get();
            item.uvRect = Lerp(spriteUv, Rect::MinMaxRect(us[column], vs[row], us[column + 1], vs[row + 1]));
            out.push_back(item);
        }
    }
}

LayoutSizes Image::LayoutAlong(int axis) const
{
    if (!spriteRef) return {0.0f, 0.0f, -1.0f};
    if (imageType == ImageType::Sliced || imageType == ImageType::Tiled) {
        const Vector4 border = spriteRef->border();
        const Canvas* host = canvas();
        const float toUnits = (host ? host->referencePixelsPerUnit() : 100.0f) / spriteRef->pixelsPerUnit();
        const float edges = (axis == 0 ? border.x + border.z : border.y + border.w) * toUnits;
        return {edges, nativeSize()[axis], -1.0f};
    }
    return {0.0f, nativeSize()[axis], -1.0f};
}

void RawImage::Populate(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const
{
    OverlayItem item = BaseItem(corners, drawColor);
    item.texture = textureRef.get();
    item.uvRect = uv;
    out.push_back(item);
}
