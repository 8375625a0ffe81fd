// platform/mesh.h: triangle meshes kept in memory: per-vertex positions, normals, tangents, UVs and colours,
// and one triangle list per submesh. Triangles wind clockwise seen from the front. Any change reaches the
// device copy at the next draw. A mesh marked no longer readable empties its lists at once and keeps its
// bounds; the data it had goes to the device, which takes it at its next draw of the mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/asset.h"
#include "platform/color.h"
#include "platform/math.h"

enum class PrimitiveType { Cube, Sphere, Cylinder, Plane, Quad, Capsule };

// New values for a run of vertices: each list empty (that list keeps its values) or one value per vertex of the run.
struct MeshVertexWrite {
    std::span<const Vector3> positions;
    std::span<const Vector3> normals;
    std::span<const Vector4> tangents;
    std::span<const Vector2> uv;
    std::span<const Color> colors;
};

// The vertices [first, end) of a mesh.
struct MeshVertexRange {
    int first = 0;
    int end = 0;
};

class Mesh final : public Asset {
public:
    Mesh() = default;
    Mesh(const Mesh& other);   // a readable copy (the instance copy a renderer or collider makes)
    Mesh& operator=(const Mesh&) = delete;

    // Cube: 1 m edges; sphere: 0.5 m radius; cylinder: 2 m high, 0.5 m radius; plane: 10 m x 10 m in x-z facing
    // up; quad: 1 m x 1 m in x-y facing -z; all centred on the origin.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);

    int vertexCount() const { return static_cast<int>(positions.size()); }
    const std::vector<Vector3>& vertices() const { return positions; }
    const std::vector<Vector3>& normals() const { return normalList; }
    const std::vector<Vector4>& tangents() const { return tangentList; }
    const std::vector<Vector2>& uv() const { return uv0; }
    const std::vector<Vector2>& uv2() const { return uv1; }
    const std::vector<Color>& colors() const { return colorList; }
    std::vector<Color32> colors32() const;

    // Setting vertices keeps the triangles; a triangle list naming a vertex that no longer exists fails to
    // draw until it is replaced. The other lists must be empty or one per vertex (false otherwise).
    void SetVertices(std::vector<Vector3> vertices);
    bool SetNormals(std::vector<Vector3> normals);
    bool SetTangents(std::vector<Vector4> tangents);
    bool SetUVs(int channel, std::vector<Vector2> uvs);   // channel 0 or 1
    bool SetColors(std::vector<Color> colors);
    bool SetColors32(std::span<const Color32> colors);
    // Every vertex gets `colour`; the colour list keeps its storage, so repainting costs no allocation.
    void FillColors(const Color& colour);
    // Rewrites `count` vertices from `first` in place, keeping every other vertex, the lists the mesh has and the
    // triangles, so a device copy takes only the vertices rewritten. False (nothing changed) when the run is not
    // inside the mesh, or a list of `write` is neither empty nor `count` long, or gives values for a list the mesh
    // does not have.
    bool WriteVertices(int first, int count, const MeshVertexWrite& write);
    // The runs rewritten by WriteVertices since the mesh was at `sinceVersion`, in the order written, when nothing
    // else changed since; false when anything else did (or too many runs were written to keep), and the whole mesh
    // has to be taken again.
    bool RewrittenSince(std::uint64_t sinceVersion, std::vector<MeshVertexRange>& runs) const;

    int subMeshCount() const { return static_cast<int>(submeshes.size()); }
    void SetSubMeshCount(int count);
    // False (and nothing changed) when an index is out of range or the count is not a multiple of 3.
    bool SetTriangles(std::vector<int> triangles, int submesh = 0, bool calculateBounds = true);
    const std::vector<int>& GetTriangles(int submesh = 0) const;
    // Every submesh's triangles in order.
    std::vector<int> triangles() const;
    // True when every index names an existing vertex.
    bool isValid() const;

    const Bounds& bounds() const { return box; }
    void SetBounds(const Bounds& bounds) { SetBox(bounds); }
    // Counts the changes of bounds(), for those that keep boxes worked out from it.
    std::uint32_t boundsVersion() const { return boxChanges; }
    void RecalculateBounds();
    void RecalculateNormals();

    bool isReadable() const { return readable; }
    void MarkDynamic() { dynamic = true; }
    bool isDynamic() const { return dynamic; }
    // Sends the data to the device copy; with markNoLongerReadable the lists are emptied and the data is
    // handed over to the device instead (a mesh already no longer readable has nothing more to hand over).
    void UploadMeshData(bool markNoLongerReadable);
    void Clear(bool keepVertexLayout = true);

    // What a device copy is made from: the mesh itself while readable, else the data it handed over; null
    // once a device has taken that, so a device never makes its copy again from emptied lists.
    const Mesh* deviceSource() const;
    // A device that keeps its own copy of the handed-over data lets the mesh drop it.
    void ReleaseDeviceSource() const { handedOver.reset(); }

private:
    std::vector<Vector3> positions;
    std::vector<Vector3> normalList;
    std::vector<Vector4> tangentList;
    std::vector<Vector2> uv0;
    std::vector<Vector2> uv1;
    std::vector<Color> colorList;
    std::vector<std::vector<int>> submeshes{1};
    void SetBox(const Bounds& value)
    {
        box = value;
        ++boxChanges;
    }

    // Every change but WriteVertices: the runs written before it say nothing of the mesh as it is now.
    void MarkRebuilt();

    struct Rewrite {
        std::uint64_t version;   // the mesh's version once the run was written
        MeshVertexRange run;
    };
    static constexpr std::size_t kKeptRewrites = 64;
    std::vector<Rewrite> rewrites;
    std::uint64_t rewritesSince = 0;   // the version from which `rewrites` holds every change

    Bounds box;
    std::uint32_t boxChanges = 0;
    bool readable = true;
    bool dynamic = false;
    mutable std::shared_ptr<const Mesh> handedOver;   // the data of the last UploadMeshData(true)
};
