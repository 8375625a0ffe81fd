/*
 * Turns UI graphics into overlay items for drawing. Callers hand Populate the four screen corners
 * of a rectangle; Image works out in local units which part of that rectangle is drawn, normalises
 * it, maps it back onto the corners and appends one item per quad or triangle. Depth, clipping and
 * culling arrive through SetPassState: BaseItem copies the clipping into each item and Raycast
 * tests against it. Image picks a plain quad, a nine-part slice or a radial fan, then lays the
 * shine over just the items it appended.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/sprite.h"
#include "platform/ui_graphics.h"
#include "platform/ui_shine.h"

namespace {

// The screen point at (u, v) of a quad given by its corners (bottom left, top left, top right, bottom right).
Vector2 Bilinear(const Vector2 corners[4], float u, float v)
{
    // The interpolation is unclamped, so a point outside 0 to 1 lands outside the quad instead of
    // sticking to its edge.
    const Vector2 bottom = Vector2::LerpUnclamped(corners[0], corners[3], u);
    const Vector2 top = Vector2::LerpUnclamped(corners[1], corners[2], u);
    return Vector2::LerpUnclamped(bottom, top, v);
}

// The corners of part (normalised in the quad) of the quad.
void SubQuad(const Vector2 corners[4], const Rect& part, Vector2 out[4])
{
    // The result keeps the corner order of the input, so it can itself be passed on as the corners
    // of a quad.
    out[0] = Bilinear(corners, part.xMin(), part.yMin());
    out[1] = Bilinear(corners, part.xMin(), part.yMax());
    out[2] = Bilinear(corners, part.xMax(), part.yMax());
    out[3] = Bilinear(corners, part.xMax(), part.yMin());
}

// Expresses part as fractions of whole: x 25, width 50 in a whole of x 0, width 100 gives 0.25 and
// 0.5. A whole with no width or height is divided by 1 instead, which keeps infinities out of the
// corners.
Rect Normalised(const Rect& part, const Rect& whole)
{
    const float w = whole.width != 0.0f ? whole.width : 1.0f;
    const float h = whole.height != 0.0f ? whole.height : 1.0f;
    return {(part.x - whole.x) / w, (part.y - whole.y) / h, part.width / w, part.height / h};
}

// The inverse of Normalised, used to cut a piece out of a sprite's uv: area x 0.5, width 0.25 with
// part x 0.5, width 0.5 gives x 0.625, width 0.125.
Rect Lerp(const Rect& area, const Rect& part)
{
    return {area.x + part.x * area.width, area.y + part.y * area.height, part.width * area.width,
            part.height * area.height};
}

// One tolerance for several measures: direction components, distances in local units and degrees
// of progress.
constexpr float kTinyLength = 1e-5f;

// Where a ray from a point inside (or on the edge of) the rect at angle degrees leaves it.
Vector2 RayExit(const Rect& area, Vector2 from, float degrees)
{
    const float radians = degrees * Mathf::Deg2Rad;
    const Vector2 direction{std::cos(radians), std::sin(radians)};
    float best = std::numeric_limits<float>::max();
    const auto consider = [&best](float edge, float start, float step) {
        // A ray parallel to an edge never meets it, and dividing by its tiny step would give a
        // huge or undefined distance.
        if (std::abs(step) < kTinyLength) return;
        const float t = (edge - start) / step;
        // A start lying on the edge itself gives a distance of 0, which is no exit. Of the two
        // edges ahead the nearer one counts.
        if (t > kTinyLength) best = std::min(best, t);
    };
    consider(direction.x > 0.0f ? area.xMax() : area.xMin(), from.x, direction.x);
    consider(direction.y > 0.0f ? area.yMax() : area.yMin(), from.y, direction.y);
    // With no edge ahead, as in a rectangle without size, the ray ends where it began and the
    // triangle built on it has no area.
    if (best == std::numeric_limits<float>::max()) return from;
    return from + direction * best;
}

// The sign of the sweep gives its direction and its magnitude the share covered. The start angle
// is not wrapped to 0 to 360, so readers must wrap differences themselves.
struct Sweep {
    Vector2 centre;
    float startDegrees = 0.0f;
    float sweepDegrees = 0.0f;   // negative: clockwise
};

// The centre and the angles of a radial fill, by method and origin. Angles count counter-clockwise from +x.
Sweep RadialSweep(const Rect& area, FillMethod method, int origin, bool clockwise, float amount)
{
    // Wraps negative origins as well: -1 becomes 3, where a single remainder would index before
    // the tables.
    const int side = ((origin % 4) + 4) % 4;
    const float turn = clockwise ? -1.0f : 1.0f;
    if (method == FillMethod::Radial90) {
        const Vector2 corners[4] = {area.min(), {area.xMin(), area.yMax()}, area.max(), {area.xMax(), area.yMin()}};
        // The direction from each corner into the rectangle. Starting half a quarter turn before
        // it makes the sweep cover the interior whichever way it turns: origin 0 clockwise starts
        // at 45 + 45 = 90 degrees, up the left edge, and a full amount ends at 0, along the
        // bottom.
        const float inward[4] = {45.0f, -45.0f, -135.0f, 135.0f};
        return {corners[side], inward[side] - turn * 45.0f, turn * 90.0f * amount};
    }
    if (method == FillMethod::Radial180) {
        const Vector2 middles[4] = {{area.center().x, area.yMin()}, {area.xMin(), area.center().y},
                                    {area.center().x, area.yMax()}, {area.xMax(), area.center().y}};
        // The same scheme with a half turn: origin 0 clockwise starts at 90 + 90 = 180 degrees, to
        // the left of the bottom middle, and passes over the top to the right.
        const float inward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        return {middles[side], inward[side] - turn * 90.0f, turn * 180.0f * amount};
    }
    // A full turn starts at the same angle in both directions. Here origin 1 is the right side,
    // while in the half turn above it is the left one.
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    return {area.center(), starts[side], turn * 360.0f * amount};
}

// The outline of the swept part of the rect, seen from the centre: the start ray's exit, every corner swept
// over in order, the end ray's exit.
std::vector<Vector2> SweptOutline(const Rect& area, const Sweep& sweep)
{
    struct Passed {
        float progress;
        Vector2 point;
    };
    std::vector<Passed> passed;
    const float span = std::abs(sweep.sweepDegrees);
    for (const Vector2 corner : {area.min(), Vector2{area.xMin(), area.yMax()}, area.max(), Vector2{area.xMax(), area.yMin()}}) {
        const Vector2 offset = corner - sweep.centre;
        // In a quarter fill the centre is itself a corner and has no angle as seen from there.
        if (offset.magnitude() < kTinyLength) continue;
        const float angle = std::atan2(offset.y, offset.x) * Mathf::Rad2Deg;
        // Progress counts degrees in the direction of the sweep. The difference may be negative,
        // so it is wrapped: clockwise from 90, a corner at 135 gives -45, hence 315, late in the
        // sweep.
        float progress = sweep.sweepDegrees < 0.0f ? sweep.startDegrees - angle : angle - sweep.startDegrees;
        progress = std::fmod(std::fmod(progress, 360.0f) + 360.0f, 360.0f);
        // A corner at either end of the sweep is left out, since the ray exit added there is
        // already that point.
        if (progress > kTinyLength && progress < span - kTinyLength) passed.push_back({progress, corner});
    }
    // The fan joins neighbouring points, so they must follow the sweep and not the fixed order of
    // the loop. In a 100 by 100 rectangle, a clockwise full-turn fill from the bottom at amount
    // 0.5 has progress 45 for the bottom left and 135 for the top left; the outline is (50, 0),
    // (0, 0), (0, 100), (50, 100).
    std::sort(passed.begin(), passed.end(), [](const Passed& a, const Passed& b) { return a.progress < b.progress; });
    std::vector<Vector2> outline{RayExit(area, sweep.centre, sweep.startDegrees)};
    for (const Passed& corner : passed) outline.push_back(corner.point);
    outline.push_back(RayExit(area, sweep.centre, sweep.startDegrees + sweep.sweepDegrees));
    return outline;
}

bool IsRadial(FillMethod method)
{
    return method == FillMethod::Radial90 || method == FillMethod::Radial180 || method == FillMethod::Radial360;
}

}  // namespace

// Looked up on each call and possibly null, which the callers in this file test for.
RectTransform* Graphic::rectTransform() const
{
    return GetComponent<RectTransform>();
}

// Marks the layout stamp, so that a canvas comparing it with its last layout sees that a graphic's
// input to layout has changed.
void Graphic::NoteLayoutInput()
{
    transform().NoteLayoutChange();
}

Canvas* Graphic::canvas() const
{
    return GetComponentInParent<Canvas>();
}

// The clip state is that of the latest SetPassState call. The clip area is compared with the
// screen point directly, so it has to be in screen coordinates.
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
    // Listeners hear of changes only. The new state is stored before the event is raised, so a
    // listener that reads the graphic finds it up to date.
    if (culled == isCulled) return;
    isCulled = culled;
    // An exception from a listener is reported and goes no further, so the caller can carry on
    // with its other graphics.
    try {
        onCullStateChanged.Raise(culled);
    } catch (...) {
        engine().ReportException(std::current_exception(), this);
    }
}

// Fills in what the items of a graphic share. Texture and uv are left to the caller.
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

// Sprite pixels converted to canvas units: a 200 by 100 sprite at 50 pixels per unit, under a
// canvas with a reference of 100, measures 400 by 200. Without a canvas the reference is 100;
// without a sprite the size is zero.
Vector2 Image::nativeSize() const
{
    if (!spriteRef) return {};
    const Canvas* host = canvas();
    const float unitPixels = host ? host->referencePixelsPerUnit() : 100.0f;
    return spriteRef->rect().size() * (unitPixels / spriteRef->pixelsPerUnit());
}

// Without a sprite the rectangle is left alone, as nativeSize would collapse it to zero.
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
    // Both heights are divisors below, so an empty sprite or area returns the unfitted rectangle.
    if (!keepAspect || !fits || !spriteRef || spriteRef->rect().height <= 0.0f || area.height <= 0.0f) return area;
    const float spriteAspect = spriteRef->rect().width / spriteRef->rect().height;
    const Vector2 pivot = rect->pivot();
    // The rectangle is too wide for the sprite, so width is given up and the pivot divides the
    // slack: 200 by 100 with a square sprite and pivot 0.5 becomes 100 wide, moved right by 50.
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

// The fitted rectangle cut down by a straight fill. Origin 1 keeps the far end: width 200 at
// amount 0.25 gives a strip 50 wide, moved by 150. Radial fills keep the whole area, since
// PopulateRadial does their cutting.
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
    // The list may already hold items of other graphics, and the shine must not touch those.
    const std::size_t first = out.size();
    PopulateShape(corners, drawColor, out);
    ApplyShine(corners, out, first);
}

// Corners are placed in the image's frame: u along its bottom edge, v along its left edge.
void Image::ApplyShine(const Vector2 corners[4], std::vector<OverlayItem>& out, std::size_t first) const
{
    const ShineEffect* shine = GetComponent<ShineEffect>();
    if (!shine || !shine->isShowing()) return;
    const Vector2 across = corners[3] - corners[0], up = corners[1] - corners[0];
    const float acrossLength = across.sqrMagnitude(), upLength = up.sqrMagnitude();
    // The squared lengths are divisors below.
    if (acrossLength <= 0.0f || upLength <= 0.0f) return;
    for (std::size_t i = first; i < out.size(); ++i) {
        OverlayItem& item = out[i];
        for (int corner = 0; corner < 4; ++corner) {
            // Projecting onto the edges gives each item corner its place in the whole image, not
            // in its own piece, so the shine runs unbroken across slices and fans. The projection
            // is exact for rectangles, rotated ones included.
            const Vector2 offset = item.corners[corner] - corners[0];
            const Vector2 uv{Vector2::Dot(offset, across) / acrossLength, Vector2::Dot(offset, up) / upLength};
            item.shineDistance[corner] = shine->DistanceAt(uv);
        }
        item.shineSoftness = Mathf::Clamp01(shine->softness);
        item.shineBrightness = Mathf::Clamp01(shine->brightness);
    }
}

// An empty fill appends nothing. A sliced image without borders and a radial fill at amount 1 both
// end as the plain quad: the latter would otherwise sweep a full turn whose two ends coincide.
void Image::PopulateShape(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const
{
    if (imageType == ImageType::Filled && amount <= 0.0f) return;
    if (imageType == ImageType::Sliced && spriteRef && spriteRef->border().sqrMagnitude() > 0.0f) {
        PopulateSliced(corners, drawColor, out);
        return;
    }
    if (imageType == ImageType::Filled && IsRadial(method) && amount < 1.0f) {
        PopulateRadial(corners, drawColor, out);
        return;
    }
    const RectTransform* rect = rectTransform();
    const Rect whole = rect ? rect->rect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    // The drawn part is measured in two frames: against the whole rectangle for the screen,
    // against the fitted one for the sprite. A 200 by 100 rectangle with a fitted square sprite,
    // filled to half its width, draws x 50 to 100: 0.25 to 0.5 on screen, but 0 to 0.5 of the
    // sprite.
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

// A radial fill draws only its swept share: a fan of triangles from the sweep's centre over the outline, each
// an item whose fourth corner repeats its third, with the sprite's uv at every corner.
void Image::PopulateRadial(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const
{
    const RectTransform* rect = rectTransform();
    const Rect whole = rect ? rect->rect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const Rect area = AspectRect();
    const Rect spriteUv = spriteRef ? spriteRef->uvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const Sweep sweep = RadialSweep(area, method, origin, clockwise, amount);
    const std::vector<Vector2> outline = SweptOutline(area, sweep);
    // Places one local point in both frames, as a rectangle without size so that Normalised can
    // serve for points too.
    const auto place = [&](Vector2 local, Vector2& screen, Vector2& uv) {
        const Rect point = Normalised(Rect(local.x, local.y, 0.0f, 0.0f), whole);
        screen = Bilinear(corners, point.x, point.y);
        const Rect inSprite = Normalised(Rect(local.x, local.y, 0.0f, 0.0f), area);
        uv = {spriteUv.x + inSprite.x * spriteUv.width, spriteUv.y + inSprite.y * spriteUv.height};
    };
    // An outline of n points gives n - 1 triangles. It holds at least the two ray exits, so at
    // least one item is appended.
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        // The full corners passed here are placeholders, all four overwritten below; colour,
        // material and clipping are what is wanted.
        OverlayItem item = BaseItem(corners, drawColor);
        item.texture = spriteRef ? spriteRef->texture().get() : nullptr;
        item.hasCornerUv = true;
        place(sweep.centre, item.corners[0], item.cornerUv[0]);
        place(outline[i], item.corners[1], item.cornerUv[1]);
        place(outline[i + 1], item.corners[2], item.cornerUv[2]);
        item.corners[3] = item.corners[2];
        item.cornerUv[3] = item.cornerUv[2];
        out.push_back(item);
    }
}

// Requires a sprite, which PopulateShape has checked. Cuts the rectangle and the sprite at their
// borders into three by three parts and pairs them up, so corners keep their size while edges and
// middle stretch.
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
    // Left 30 and right 10 in a width of 20 become 15 and 5, leaving no middle column. Without
    // this the cuts would cross. The sprite's own cuts below are not shrunk, so the border is
    // squeezed, not cropped.
    if (across > area.width && across > 0.0f) { left *= area.width / across; right *= area.width / across; }
    if (up > area.height && up > 0.0f) { bottom *= area.height / up; top *= area.height / up; }
    // The cuts on screen, as fractions of the rectangle: width 200 with borders 20 and 40 gives 0,
    // 0.1, 0.8, 1. The cuts in the sprite are fractions of its own pixel size.
    const float xs[4] = {0.0f, left / area.width, 1.0f - right / area.width, 1.0f};
    const float ys[4] = {0.0f, bottom / area.height, 1.0f - top / area.height, 1.0f};
    const float us[4] = {0.0f, border.x / pixels.width, 1.0f - border.z / pixels.width, 1.0f};
    const float vs[4] = {0.0f, border.y / pixels.height, 1.0f - border.w / pixels.height, 1.0f};
    const Rect spriteUv = spriteRef->uvRect();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !centre) continue;
            const Rect part = Rect::MinMaxRect(xs[column], ys[row], xs[column + 1], ys[row + 1]);
            // A side without a border, or a middle squeezed away, leaves a part with nothing to
            // draw.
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

// What the image asks of a layout: its native size as preferred and, when sliced or tiled, its
// borders as minimum. A flexible size of -1 can't outdo a real offer in the maximum
// LayoutUtility::GetSizes takes.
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

// The whole rectangle with the given uv as it stands; there is no sprite, fitting or fill here.
void RawImage::Populate(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const
{
    OverlayItem item = BaseItem(corners, drawColor);
    item.texture = textureRef.get();
    item.uvRect = uv;
    out.push_back(item);
}
