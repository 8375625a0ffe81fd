// Rays, planes, rects, boxes and the view frustum.
#include "platform/math.h"
#include "platform/math/fixed_text.h"

// Provides the geometric queries on rays, planes and axis-aligned boxes, along with their text
// forms. A plane holds the points where Dot(normal, p) + distance is 0, and a box is a center plus
// half sizes in extents. The box methods work on its low and high corners, and growing it to hold
// a point or another box ends in SetMinMax. For culling, CalculateFrustumPlanes fills six planes
// with normals facing inwards, which TestPlanesAABB then checks against a box.
std::string Ray::ToString() const { return "Origin: " + origin.ToString() + ", Dir: " + direction.ToString(); }

// distance is computed from the normalised member, so normal must be declared before distance in
// the class. Normal (0, 2, 0) through (0, 3, 0) gives (0, 1, 0) and -3.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint))
{
}

// d is taken as it is and must already fit the unit normal; it is not divided by the length of
// inNormal.
Plane::Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

// The order of the points picks the facing: swapping b and c flips the normal.
Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a))
{
}

bool Plane::Raycast(const Ray& ray, float& enter) const
{
    const float along = Vector3::Dot(ray.direction, normal);
    const float towards = -Vector3::Dot(ray.origin, normal) - distance;
    // A ray parallel to the plane has no single crossing, and the division below would blow up.
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // Measured in lengths of ray.direction. It is written even when negative, for a plane behind
    // the origin, where the result is false; an origin on the plane also returns false.
    enter = towards / along;
    return enter > 0.0f;
}

std::string Plane::ToString() const
{
    return "(normal:" + normal.ToString() + ", distance:" + FormatFixed(distance, 2) + ")";
}

std::string Rect::ToString() const
{
    return "(x:" + FormatFixed(x, 2) + ", y:" + FormatFixed(y, 2) + ", width:" + FormatFixed(width, 2) +
           ", height:" + FormatFixed(height, 2) + ")";
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max)
{
    // extents comes first because center is derived from it: 0 and 4 on an axis give 2 and 2.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& bounds)
{
    // Two opposite corners are enough, as they hold the lowest and highest value on all three
    // axes.
    Encapsulate(bounds.center - bounds.extents);
    Encapsulate(bounds.center + bounds.extents);
}

void Bounds::Expand(float amount)
{
    // amount is the growth of the full size, so a side moves by half: size 2 expanded by 1 becomes
    // 3.
    const float half = amount * 0.5f;
    extents += Vector3(half, half, half);
}

bool Bounds::Contains(const Vector3& point) const
{
    const Vector3 low = min(), high = max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z &&
           point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& bounds) const
{
    const Vector3 low = min(), high = max(), otherLow = bounds.min(), otherHigh = bounds.max();
    // Boxes that merely touch count as intersecting.
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
           low.z <= otherHigh.z && high.z >= otherLow.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    const Vector3 low = min(), high = max();
    // Starting at 0 cuts off the part behind the origin, so a ray starting inside the box reports
    // distance 0.
    float enter = 0.0f;
    float leave = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis], direction = ray.direction[axis];
        if (direction == 0.0f) {   // parallel to this slab: inside it or never
            if (origin < low[axis] || origin > high[axis]) return false;
            continue;
        }
        float near = (low[axis] - origin) / direction;
        float far = (high[axis] - origin) / direction;
        // A negative direction meets the high side first.
        if (near > far) std::swap(near, far);
        enter = Mathf::Max(enter, near);
        leave = Mathf::Min(leave, far);
        // The overlap of the slabs is empty. For a box -1..1 and a ray from x = -5 along +x, the x
        // slab gives 4..6 and the distance is 4. On a miss, distance stays untouched.
        if (enter > leave) return false;
    }
    distance = enter;
    return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }

// Squared, so compare it with a squared radius; it is 0 for a point inside.
float Bounds::SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

std::string Bounds::ToString() const
{
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

void CalculateFrustumPlanes(const Matrix4x4& viewProjection, Plane out[6])
{
    const Vector4 row0 = viewProjection.GetRow(0), row1 = viewProjection.GetRow(1);
    const Vector4 row2 = viewProjection.GetRow(2), row3 = viewProjection.GetRow(3);
    // A clip-space point is inside when -w <= x, y, z <= w; each inequality is a plane in world space.
    const Vector4 sides[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) {
        const Vector3 normal(sides[i].x, sides[i].y, sides[i].z);
        const float length = normal.magnitude();
        out[i].normal = length > 0.0f ? normal / length : normal;
        // The offset is divided by the same length as the normal, otherwise the plane would shift.
        // A zero normal is left unscaled to avoid dividing by 0.
        out[i].distance = length > 0.0f ? sides[i].w / length : sides[i].w;
    }
}

bool TestPlanesAABB(const Plane planes[6], const Bounds& bounds)
{
    for (int i = 0; i < 6; ++i) {
        const Vector3& n = planes[i].normal;
        // How far the box extends from its center along the normal, found without visiting the
        // corners.
        const float reach = std::fabs(n.x) * bounds.extents.x + std::fabs(n.y) * bounds.extents.y +
                            std::fabs(n.z) * bounds.extents.z;
        // Rejects when even the corner furthest along the normal is behind the plane. The test is
        // conservative: a box outside the frustum but not wholly behind one plane still passes.
        if (planes[i].GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}
