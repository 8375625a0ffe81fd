/*
 * Collects positions, normals and per-submesh indices from simple shapes and turns them into a
 * Mesh. SetSubMesh chooses the list that later triangles go to. The shape methods compute corners
 * and normals, add vertices through AddVertex and end in AddTriangle, which fixes the winding from
 * a facing direction, so callers need not care about corner order. Faces do not share vertices,
 * which lets neighbouring faces carry different normals at the same point. Build copies the
 * collected data, so the builder can go on being used.
 */
#include "platform/mesh_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/mesh.h"

namespace {

Vector3 Centroid(std::span<const Vector3> points)
{
    // With no points the sum is returned undivided, which avoids a division by zero.
    Vector3 sum;
    for (const Vector3& p : points) sum += p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

// The corners in order around their centre, seen along the normal.
std::vector<Vector3> AroundCentre(std::span<const Vector3> corners, const Vector3& normal)
{
    const Vector3 centre = Centroid(corners);
    const Vector3 n = normal.normalized();
    // A helper axis nearly parallel to n would give a cross product close to zero, so a steep
    // normal switches from up to right.
    Vector3 u = Vector3::Cross(n, std::abs(n.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
    // u, v and n are set so that Cross(u, v) is n. Rising angles therefore give triangles whose
    // cross product already points along n.
    const Vector3 v = Vector3::Cross(n, u);
    std::vector<std::pair<float, Vector3>> keyed;
    for (const Vector3& p : corners) {
        const Vector3 d = p - centre;
        keyed.emplace_back(std::atan2(Vector3::Dot(d, v), Vector3::Dot(d, u)), p);
    }
    // Sorting by angle gives the outline of a convex shape; corners with equal angles keep their
    // input order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector3> ordered;
    for (const auto& [angle, p] : keyed) ordered.push_back(p);
    return ordered;
}

// The normal of face (a, b, c, d) from its diagonals, turned to the side of facing.
Vector3 QuadNormal(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& facing)
{
    // The diagonals still give a normal when one edge has shrunk to a point, where the cross
    // product of two edges could be zero.
    const Vector3 n = Vector3::Cross(c - a, d - b).normalized();
    return Vector3::Dot(n, facing) < 0.0f ? -n : n;
}

Vector3 SmoothedNormal(const Vector3& own, const Vector3* neighbour)
{
    // A missing neighbour at the end of the loft, or one without area, has no direction to blend
    // with.
    if (!neighbour || neighbour->sqrMagnitude() == 0.0f) return own;
    if (Vector3::Angle(own, *neighbour) > MeshBuilder::kCreaseDegrees) return own;
    // The sum is the same from both sides, so two faces meeting at a ring get equal normals there
    // and the seam shades smoothly. Beyond the crease angle both keep their own and the edge stays
    // sharp.
    return (own + *neighbour).normalized();
}

}  // namespace

void MeshBuilder::SetSubMesh(int submesh)
{
    // Negative numbers select submesh 0. Selecting 3 when one list exists creates lists 1 to 3,
    // and Triangles can then index without a check.
    current = std::max(0, submesh);
    if (static_cast<int>(submeshes.size()) <= current) submeshes.resize(static_cast<std::size_t>(current) + 1);
}

std::vector<int>& MeshBuilder::Triangles()
{
    return submeshes[static_cast<std::size_t>(current)];
}

int MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal)
{
    positions.push_back(position);
    normals.push_back(normal);
    return static_cast<int>(positions.size()) - 1;
}

// Clockwise from the front: Cross(b - a, c - a) points out of the front face.
void MeshBuilder::AddTriangle(int a, int b, int c, const Vector3& facing)
{
    const Vector3& pa = positions[static_cast<std::size_t>(a)];
    const Vector3 face = Vector3::Cross(positions[static_cast<std::size_t>(b)] - pa,
                                        positions[static_cast<std::size_t>(c)] - pa);
    // The cross product's length is twice the area, so triangles below about 5e-8 in area are
    // dropped. Their vertices are already stored and stay, which keeps earlier indices right.
    if (face.sqrMagnitude() < 1e-14f) return;
    // Swapping two corners reverses the winding and so turns the front to the side of facing.
    if (Vector3::Dot(face, facing) < 0.0f) std::swap(b, c);
    Triangles().insert(Triangles().end(), {a, b, c});
}

void MeshBuilder::AddQuad(int a, int b, int c, int d, const Vector3& facing)
{
    // Split along the diagonal a to c. If c and d coincide, the second triangle has no area and is
    // dropped, leaving one clean triangle.
    AddTriangle(a, b, c, facing);
    AddTriangle(a, c, d, facing);
}

void MeshBuilder::AddPolygon(std::span<const Vector3> corners, const Vector3& normal)
{
    if (corners.size() < 3) return;
    const Vector3 n = normal.normalized();
    const std::vector<Vector3> ordered = AroundCentre(corners, n);
    const int first = AddVertex(ordered[0], n);
    int previous = AddVertex(ordered[1], n);
    // A fan from the first corner: n corners give n vertices and n - 2 triangles. This needs a
    // convex outline; the input order is free because AroundCentre sorts it.
    for (std::size_t i = 2; i < ordered.size(); ++i) {
        const int next = AddVertex(ordered[i], n);
        AddTriangle(first, previous, next, n);
        previous = next;
    }
}

// Faces: six sides, twelve chamfers along the edges, eight corner triangles.
void MeshBuilder::AddBeveledBox(const Vector3& centre, const Vector3& size, float bevel, const Quaternion& rotation)
{
    const Vector3 h = size * 0.5f;
    // Staying below half the shortest side keeps inner positive. A unit cube allows at most 0.49,
    // which leaves inner at 0.01.
    const float b = std::clamp(bevel, 0.0f, 0.49f * std::min({size.x, size.y, size.z}));
    // For size (2, 1, 1) and bevel 0.1, h is (1, 0.5, 0.5) and inner is (0.9, 0.4, 0.4). The +x
    // side lies at x = 1 and spans 0.4 each way in y and z.
    const Vector3 inner = h - Vector3(b, b, b);
    const auto place = [&](const Vector3& local) { return centre + rotation * local; };
    const auto axisOf = [](int axis, float value) {
        Vector3 v;
        v[axis] = value;
        return v;
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            std::vector<Vector3> side;
            for (float su : {-1.0f, 1.0f}) {
                for (float sw : {-1.0f, 1.0f}) {
                    side.push_back(place(axisOf(axis, sign * h[axis]) + axisOf(u, su * inner[u]) + axisOf(w, sw * inner[w])));
                }
            }
            AddPolygon(side, rotation * axisOf(axis, sign));
        }
    }
    // Without a bevel inner equals h and the sides already meet, giving 24 vertices and 12
    // triangles. With one, chamfers and corners raise this to 96 and 44.
    if (b <= 0.0f) return;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, w = (axis + 2) % 3;   // the edge runs along axis
        for (float su : {-1.0f, 1.0f}) {
            for (float sw : {-1.0f, 1.0f}) {
                std::vector<Vector3> chamfer;
                for (float sa : {-1.0f, 1.0f}) {
                    const Vector3 along = axisOf(axis, sa * inner[axis]);
                    // These two points lie on the borders of the two sides that meet at this edge,
                    // so the chamfer closes the gap exactly.
                    chamfer.push_back(place(along + axisOf(u, su * h[u]) + axisOf(w, sw * inner[w])));
                    chamfer.push_back(place(along + axisOf(u, su * inner[u]) + axisOf(w, sw * h[w])));
                }
                AddPolygon(chamfer, rotation * (axisOf(u, su) + axisOf(w, sw)));
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const Vector3 s(sx, sy, sz);
                // One corner from each of the three sides meeting here; together they close the
                // hole left between three chamfers.
                const Vector3 corner[3] = {place(Vector3::Scale(s, {h.x, inner.y, inner.z})),
                                           place(Vector3::Scale(s, {inner.x, h.y, inner.z})),
                                           place(Vector3::Scale(s, {inner.x, inner.y, h.z}))};
                AddPolygon(corner, rotation * s);
            }
        }
    }
}

void MeshBuilder::AddLoft(const std::vector<std::vector<Vector3>>& rings, bool capFirst, bool capLast)
{
    if (rings.size() < 2) return;
    const std::size_t count = rings.front().size();
    // Segment k joins points k and k + 1 on both rings, so rings of different lengths cannot be
    // paired and nothing is added.
    if (count < 3 || std::any_of(rings.begin(), rings.end(), [count](const auto& r) { return r.size() != count; })) {
        return;
    }
    std::vector<Vector3> centres;
    for (const auto& ring : rings) centres.push_back(Centroid(ring));
    // face[i][k]: the face between rings i and i + 1 on segment k; zero where it has no area.
    const std::size_t spans = rings.size() - 1;
    // The normals are computed in a first pass because smoothing in the second needs the faces
    // before and after.
    std::vector<std::vector<Vector3>> face(spans, std::vector<Vector3>(count));
    for (std::size_t i = 0; i < spans; ++i) {
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t next = (k + 1) % count;
            const Vector3& a = rings[i][k];
            const Vector3& b = rings[i][next];
            const Vector3& c = rings[i + 1][next];
            const Vector3& d = rings[i + 1][k];
            // From the middle between the two ring centres to the middle of the face, which tells
            // outside from inside whichever way the rings run.
            const Vector3 outward = (a + b + c + d) * 0.25f - (centres[i] + centres[i + 1]) * 0.5f;
            face[i][k] = QuadNormal(a, b, c, d, outward);
        }
    }
    for (std::size_t i = 0; i < spans; ++i) {
        for (std::size_t k = 0; k < count; ++k) {
            const Vector3& own = face[i][k];
            if (own.sqrMagnitude() == 0.0f) continue;
            // Smoothing runs from ring to ring only. Neighbouring segments around a ring keep
            // separate normals, so edges along the loft stay hard.
            const Vector3 before = SmoothedNormal(own, i > 0 ? &face[i - 1][k] : nullptr);
            const Vector3 after = SmoothedNormal(own, i + 1 < spans ? &face[i + 1][k] : nullptr);
            const std::size_t next = (k + 1) % count;
            const int a = AddVertex(rings[i][k], before);
            const int b = AddVertex(rings[i][next], before);
            const int c = AddVertex(rings[i + 1][next], after);
            const int d = AddVertex(rings[i + 1][k], after);
            AddQuad(a, b, c, d, own);
        }
    }
    // Each cap faces away from the neighbouring ring's centre, which is out of the loft.
    if (capFirst) AddPolygon(rings.front(), centres.front() - centres[1]);
    if (capLast) AddPolygon(rings.back(), centres.back() - centres[centres.size() - 2]);
}

void MeshBuilder::AddLathe(const Vector3& centre, const Vector3& axis, std::span<const Vector2> profile, int segments)
{
    if (profile.size() < 2 || segments < 3) return;
    const Vector3 along = axis.normalized();
    const Vector3 u = Vector3::Cross(along, std::abs(along.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
    const Vector3 v = Vector3::Cross(along, u);
    const auto radial = [&](int step) {
        // The remainder brings the last step back to angle 0, so the final column lands exactly on
        // the first and leaves no crack from rounding.
        const float angle = 2.0f * Mathf::kPI * static_cast<float>(step % segments) / static_cast<float>(segments);
        return u * std::cos(angle) + v * std::sin(angle);
    };
    // p.x is the distance from the axis and p.y the position along it.
    const auto point = [&](const Vector2& p, const Vector3& out) { return centre + out * p.x + along * p.y; };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vector2 d = profile[i + 1] - profile[i];
        if (d.sqrMagnitude() == 0.0f) continue;
        // Decides which side is the front: a profile running up the axis, d = (0, 1), gives (1, 0)
        // and faces outwards; running down, it faces the axis.
        const Vector2 right = Vector2(d.y, -d.x).normalized();   // (radial, axial) to the right of d
        for (int s = 0; s < segments; ++s) {
            const Vector3 r0 = radial(s), r1 = radial(s + 1);
            // Normals follow the radial direction at each column, so the surface is smooth around
            // the axis but has an edge at each profile point.
            const Vector3 n0 = (r0 * right.x + along * right.y).normalized();
            const Vector3 n1 = (r1 * right.x + along * right.y).normalized();
            const int a = AddVertex(point(profile[i], r0), n0);
            const int b = AddVertex(point(profile[i], r1), n1);
            const int c = AddVertex(point(profile[i + 1], r1), n1);
            const int e = AddVertex(point(profile[i + 1], r0), n0);
            const Vector3 facing = (r0 + r1) * (0.5f * right.x) + along * right.y;
            // Where the profile touches the axis two corners coincide, and AddQuad keeps just one
            // triangle.
            AddQuad(a, b, c, e, facing);
        }
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const
{
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::move(name));
    // Positions go first, since the normals and triangles are checked against the vertex count.
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetSubMeshCount(static_cast<int>(submeshes.size()));
    // The submesh count must be set before this, or the higher indices would be refused. Bounds
    // are skipped per list and computed once afterwards.
    for (std::size_t s = 0; s < submeshes.size(); ++s) mesh->SetTriangles(submeshes[s], static_cast<int>(s), false);
    mesh->RecalculateBounds();
    return mesh;
}
