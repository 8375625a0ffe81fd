// platform/mesh_builder.h: generated meshes for content: chamfered boxes, lofts through rings, lathed profiles
// and flat polygons, gathered into one mesh with one triangle list per submesh. Every face is turned so that it
// winds clockwise seen from the side its normal points to (the render model's front), whatever order its
// corners come in, and carries its own normals: flat across a face, smooth along a loft or around a lathe
// where neighbouring faces meet at less than the crease angle.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math.h"

class Mesh;

class MeshBuilder {
public:
    // Neighbouring faces of a loft or lathe that meet at more than this share no normal.
    static constexpr float kCreaseDegrees = 40.0f;

    // Later shapes go into this submesh (0 and up).
    void SetSubMesh(int submesh);

    // A convex polygon, flat shaded with `normal` (its corners in any order around it).
    void AddPolygon(std::span<const Vector3> corners, const Vector3& normal);
    // A box of size around centre, turned by rotation, its twelve edges chamfered by bevel (clamped to under
    // half the smallest side).
    void AddBeveledBox(const Vector3& centre, const Vector3& size, float bevel,
                       const Quaternion& rotation = Quaternion::identity());
    // Closed rings of equal point count joined one to the next, faces pointing away from the rings' centres;
    // the first and last ring are capped when asked. Each ring segment keeps its own normals (crisp edges
    // around a ring), smoothed along the loft.
    void AddLoft(const std::vector<std::vector<Vector3>>& rings, bool capFirst, bool capLast);
    // A profile of (radius, distance along axis) points revolved about the axis through centre in segments
    // steps. Seen in the plane with radius to the right and the axis upwards, each face points to the right of
    // the profile's direction: a profile that walks outwards at the back, along the outside, and inwards at the
    // front encloses a solid.
    void AddLathe(const Vector3& centre, const Vector3& axis, std::span<const Vector2> profile, int segments);

    int vertexCount() const { return static_cast<int>(positions.size()); }
    // The gathered shapes as a mesh, with bounds.
    std::shared_ptr<Mesh> Build(std::string name) const;

private:
    int AddVertex(const Vector3& position, const Vector3& normal);
    // Adds a, b, c so that it faces along `facing`.
    void AddTriangle(int a, int b, int c, const Vector3& facing);
    void AddQuad(int a, int b, int c, int d, const Vector3& facing);
    std::vector<int>& Triangles();

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::vector<int>> submeshes{1};
    int current = 0;
};
