// platform/line_renderer.h: lines and trails as data the backend draws as camera-facing strips, and sprites in
// the world.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/renderer.h"
#include "platform/sprite.h"

// Keeps a list of points that its owner sets, and hands the line to the backend through
// CollectDrawItems. Unlike TrailRenderer it has no frame step, so the points stay as set until
// someone changes them.
class LineRenderer final : public Renderer {
public:
    int positionCount() const { return static_cast<int>(points.size()); }
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);   // out of range is ignored
    // Replaces the list and its length together: after passing three points, positionCount() is 3
    // whatever SetPositionCount asked for earlier.
    void SetPositions(std::vector<Vector3> positions) { points = std::move(positions); }
    // A reference to the live list, not a snapshot; later setters change what it shows.
    const std::vector<Vector3>& positions() const { return points; }
    // World-space points, or points in the object's space.
    bool useWorldSpace() const { return worldSpace; }
    // Stored points are not converted. With an unrotated, unscaled object at x = 5, a point at x =
    // 1 is drawn at world x = 1 before switching to object space and at x = 6 after.
    void SetUseWorldSpace(bool value) { worldSpace = value; }
    bool loop() const { return closed; }
    void SetLoop(bool value) { closed = value; }
    float startWidth() const { return widths[0]; }
    float endWidth() const { return widths[1]; }
    // Element 0 is the start and element 1 the end, here and in colors.
    void SetWidths(float start, float end) { widths[0] = start; widths[1] = end; }
    Color startColor() const { return colors[0]; }
    Color endColor() const { return colors[1]; }
    void SetColors(Color start, Color end) { colors[0] = start; colors[1] = end; }

    Bounds bounds() const override;
    void CollectDrawItems(std::vector<DrawItem>& out) const override;

private:
    std::vector<Vector3> points;
    bool worldSpace = true;
    bool closed = false;
    float widths[2] = {1.0f, 1.0f};
    Color colors[2] = {Color::white(), Color::white()};
};

// A strip behind a moving object: a point is added once the object moved minVertexDistance from the last one,
// and each point fades out `time` seconds after it was added.
class TrailRenderer final : public Renderer {
public:
    TrailRenderer() : Renderer(true) {}
    float time() const { return lifetime; }
    void SetTime(float seconds) { lifetime = seconds; }
    float minVertexDistance() const { return minDistance; }
    void SetMinVertexDistance(float metres) { minDistance = metres; }
    bool emitting() const { return isEmitting; }
    void SetEmitting(bool value) { isEmitting = value; }
    bool autodestruct() const { return destroyWhenEmpty; }
    void SetAutodestruct(bool value) { destroyWhenEmpty = value; }
    float startWidth() const { return widths[0]; }
    float endWidth() const { return widths[1]; }
    void SetWidths(float start, float end) { widths[0] = start; widths[1] = end; }
    Color startColor() const { return colors[0]; }
    Color endColor() const { return colors[1]; }
    void SetColors(Color start, Color end) { colors[0] = start; colors[1] = end; }

    int positionCount() const { return static_cast<int>(path.size()); }
    // This order is the reverse of drawPoints, so an index into one does not fit the other.
    Vector3 GetPosition(int index) const;   // oldest first, world space
    void Clear();

    Bounds bounds() const override;
    void CollectDrawItems(std::vector<DrawItem>& out) const override;
    // The only frame step among the renderers here: a trail changes with time even when nobody
    // calls a setter.
    void StepFrame(float deltaTime) override;

private:
    // Each point carries its own age in seconds, measured against lifetime. With the defaults of 5
    // s and 0.1 m, an object moving at 2 m/s adds at most about 20 points a second, so roughly 100
    // are alive at once.
    struct Point {
        Vector3 position;
        float age;
    };
    std::deque<Point> path;
    // Mutable because drawing goes through a const method that still refills this buffer. Const
    // therefore does not mean read-only here: do not collect one trail from two threads at once.
    mutable std::vector<Vector3> drawPoints;   // newest first, rebuilt per draw
    float lifetime = 5.0f;
    float minDistance = 0.1f;
    bool isEmitting = true;
    bool destroyWhenEmpty = false;
    bool hadPoints = false;
    float widths[2] = {1.0f, 0.0f};
    Color colors[2] = {Color::white(), Color::white()};
};

class SpriteRenderer final : public Renderer {
public:
    // Null until SetSprite is called, and null again if a null pointer is set.
    const std::shared_ptr<Sprite>& sprite() const { return spriteRef; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { spriteRef = std::move(sprite); }
    Color color() const { return tint; }
    void SetColor(Color color) { tint = color; }
    bool flipX() const { return flips[0]; }
    bool flipY() const { return flips[1]; }
    // Sets both axes at once; to change only x, pass the current y along: SetFlip(true, flipY()).
    void SetFlip(bool x, bool y) { flips[0] = x; flips[1] = y; }

    Bounds bounds() const override;
    void CollectDrawItems(std::vector<DrawItem>& out) const override;

private:
    std::shared_ptr<Sprite> spriteRef;
    Color tint = Color::white();
    bool flips[2] = {false, false};
};
