// The built-in meshes content builds its look from. Faces wind clockwise seen from outside.
#include <cmath>

#include "platform/mesh.h"

namespace {

// Collects one mesh. The three vertex lists run in parallel, so an index means the same vertex in
// each of them and they may grow only together, through Add. Finish moves the lists out, so a
// builder makes one mesh.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;

    int Add(const Vector3& position, const Vector3& normal, Vector2 uv)
    {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<int>(positions.size()) - 1;
    }

    // Adds a triangle, turned so that it faces away from the origin (every primitive is convex and centred).
    void AddOutward(int a, int b, int c)
    {
        const Vector3& pa = positions[static_cast<std::size_t>(a)];
        const Vector3& pb = positions[static_cast<std::size_t>(b)];
        const Vector3& pc = positions[static_cast<std::size_t>(c)];
        const Vector3 face = Vector3::Cross(pb - pa, pc - pa);
        // Drops triangles without area. The rings at the poles of a sphere or capsule shrink to a
        // point, so one of the two triangles in each cell there has two corners in the same place.
        if (face.sqrMagnitude() < 1e-12f) return;
        // The sum of the corners points from the origin to the triangle's middle, at three times
        // the length; only the sign counts. Swapping two corners reverses the winding.
        if (Vector3::Dot(face, pa + pb + pc) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }

    // A grid of segments x segments cells facing along normal, seen with `up` upwards.
    void Grid(const Vector3& centre, const Vector3& normal, const Vector3& up, float size, int segments)
    {
        // To the right for someone looking at the front of the face: for the quad, with normal -z
        // and up +y, this is +x.
        const Vector3 right = Vector3::Cross(up, -normal);
        const int first = static_cast<int>(positions.size());
        for (int j = 0; j <= segments; ++j) {
            for (int i = 0; i <= segments; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(segments);
                const float v = static_cast<float>(j) / static_cast<float>(segments);
                Add(centre + right * ((u - 0.5f) * size) + up * ((v - 0.5f) * size), normal, {u, v});
            }
        }
        // Each row has one vertex more than it has cells, so the plane's 10 segments make 121
        // vertices and 200 triangles. Indices start at first because the cube puts six grids into
        // one builder.
        const int row = segments + 1;
        for (int j = 0; j < segments; ++j) {
            for (int i = 0; i < segments; ++i) {
                const int bl = first + j * row + i, br = bl + 1, tl = bl + row, tr = tl + 1;
                // Clockwise seen from the front. AddOutward would not do here: the plane and the
                // quad pass through the origin and have no outward side.
                triangles.insert(triangles.end(), {bl, tl, tr, bl, tr, br});
            }
        }
    }

    std::shared_ptr<Mesh> Finish(std::string name)
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(0, std::move(uvs));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// Each face has its own four vertices, 24 in all, so normals are not shared and the edges stay
// hard. Top and bottom need another up vector, since one parallel to the normal would make the
// cross product in Grid zero.
std::shared_ptr<Mesh> Cube()
{
    Builder b;
    const Vector3 up = Vector3::up(), forward = Vector3::forward();
    for (const Vector3& n : {Vector3::right(), Vector3::left(), Vector3::forward(), Vector3::back()}) {
        b.Grid(n * 0.5f, n, up, 1.0f, 1);
    }
    b.Grid(up * 0.5f, up, forward, 1.0f, 1);
    b.Grid(Vector3::down() * 0.5f, Vector3::down(), -forward, 1.0f, 1);
    return b.Finish("Cube");
}

// Rings of latitude from the top; `stretch` moves the upper half up and the lower half down (a capsule).
std::shared_ptr<Mesh> Rounded(std::string name, float stretch)
{
    constexpr int kRings = 16, kSegments = 24;
    constexpr float kRadius = 0.5f;
    Builder b;
    std::vector<std::vector<int>> rings;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float theta = Mathf::kPI * static_cast<float>(ring) / kRings;
        // A capsule gets its middle ring twice, at +stretch and -stretch, and the cells between
        // the two form its straight wall. That makes 18 rings instead of the sphere's 17, and with
        // stretch 0.5 a height of 2.
        const bool equator = stretch > 0.0f && ring == kRings / 2;
        for (int pass = 0; pass < (equator ? 2 : 1); ++pass) {
            const float offset = (ring < kRings / 2 || (equator && pass == 0)) ? stretch : -stretch;
            std::vector<int> indices;
            // The last vertex repeats the first one's place with u = 1 instead of 0; sharing a
            // single vertex would squeeze the whole texture backwards into the last cell.
            for (int segment = 0; segment <= kSegments; ++segment) {
                const float phi = 2.0f * Mathf::kPI * static_cast<float>(segment) / kSegments;
                const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
                const Vector2 uv{static_cast<float>(segment) / kSegments, 1.0f - static_cast<float>(ring) / kRings};
                indices.push_back(b.Add(n * kRadius + Vector3(0.0f, offset, 0.0f), n, uv));
            }
            rings.push_back(std::move(indices));
        }
    }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            // Joins neighbouring rings cell by cell. The order of the corners does not matter, as
            // AddOutward sets the winding.
            const int a = rings[r][static_cast<std::size_t>(s)], c = rings[r + 1][static_cast<std::size_t>(s)];
            const int a2 = rings[r][static_cast<std::size_t>(s + 1)], c2 = rings[r + 1][static_cast<std::size_t>(s + 1)];
            b.AddOutward(a, c, c2);
            b.AddOutward(a, c2, a2);
        }
    }
    return b.Finish(std::move(name));
}

// The side has normals pointing straight out from the axis and the caps have vertical ones, so the
// rim needs separate vertices for each. Nothing is shared between segments either, but equal
// normals at equal places keep the side smooth. This gives 194 vertices and 96 triangles.
std::shared_ptr<Mesh> Cylinder()
{
    constexpr int kSegments = 24;
    constexpr float kRadius = 0.5f, kHalfHeight = 1.0f;
    Builder b;
    for (int s = 0; s < kSegments; ++s) {
        const auto side = [&](int at, float y) {
            const float phi = 2.0f * Mathf::kPI * static_cast<float>(at) / kSegments;
            const Vector3 n{std::cos(phi), 0.0f, std::sin(phi)};
            return b.Add(n * kRadius + Vector3(0.0f, y, 0.0f), n,
                         {static_cast<float>(at) / kSegments, y > 0.0f ? 1.0f : 0.0f});
        };
        const int a = side(s, -kHalfHeight), c = side(s, kHalfHeight);
        const int a2 = side(s + 1, -kHalfHeight), c2 = side(s + 1, kHalfHeight);
        b.AddOutward(a, c, c2);
        b.AddOutward(a, c2, a2);
    }
    for (const float y : {kHalfHeight, -kHalfHeight}) {
        const Vector3 n{0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f};
        const int centre = b.Add({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        for (int s = 0; s < kSegments; ++s) {
            const auto rim = [&](int at) {
                const float phi = 2.0f * Mathf::kPI * static_cast<float>(at) / kSegments;
                return b.Add({std::cos(phi) * kRadius, y, std::sin(phi) * kRadius}, n,
                             {0.5f + std::cos(phi) * 0.5f, 0.5f + std::sin(phi) * 0.5f});
            };
            // The two rim calls may run in either order, which changes the numbering of the
            // vertices but not the triangle.
            b.AddOutward(centre, rim(s), rim(s + 1));
        }
    }
    return b.Finish("Cylinder");
}

}  // namespace

// Builds a new mesh on each call, so a caller can change its own without touching others. The
// plane is 10 units wide and faces up; the quad is 1 unit wide and faces -z.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type)
{
    switch (type) {
        case PrimitiveType::Cube: return Cube();
        case PrimitiveType::Sphere: return Rounded("Sphere", 0.0f);
        case PrimitiveType::Capsule: return Rounded("Capsule", 0.5f);
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Plane: {
            Builder b;
            b.Grid(Vector3::zero(), Vector3::up(), Vector3::forward(), 10.0f, 10);
            return b.Finish("Plane");
        }
        case PrimitiveType::Quad: {
            Builder b;
            b.Grid(Vector3::zero(), Vector3::back(), Vector3::up(), 1.0f, 1);
            return b.Finish("Quad");
        }
    }
    // A type outside the list gives an empty mesh, not null.
    return std::make_shared<Mesh>();
}
