#include <gtest/gtest.h>

#include <cmath>

#include "platform/mesh.h"
#include "platform/mesh_builder.h"

namespace {

// Enclosed volume from the faces (positive only when every face points outwards), and the sum of the faces'
// area vectors (zero only for a closed surface).
struct Solid {
    float volume = 0.0f;
    Vector3 openness;
};

Solid Measure(const Mesh& mesh)
{
    Solid solid;
    const std::vector<int> triangles = mesh.triangles();
    const auto& v = mesh.vertices();
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const Vector3& a = v[static_cast<std::size_t>(triangles[i])];
        const Vector3& b = v[static_cast<std::size_t>(triangles[i + 1])];
        const Vector3& c = v[static_cast<std::size_t>(triangles[i + 2])];
        solid.volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0f;
        solid.openness += Vector3::Cross(b - a, c - a) * 0.5f;
    }
    return solid;
}

// Clockwise seen from the front: each triangle's own normal agrees with its vertices' normals.
void ExpectWindingFollowsNormals(const Mesh& mesh)
{
    const std::vector<int> triangles = mesh.triangles();
    ASSERT_FALSE(triangles.empty());
    const auto& v = mesh.vertices();
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const auto at = [&](std::size_t k) { return static_cast<std::size_t>(triangles[i + k]); };
        const Vector3 face = Vector3::Cross(v[at(1)] - v[at(0)], v[at(2)] - v[at(0)]).normalized();
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_GT(Vector3::Dot(face, mesh.normals()[at(k)]), 0.5f) << "triangle " << i / 3;
        }
    }
}

std::vector<Vector3> Square(float half, float z)
{
    return {{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}};
}

}  // namespace

TEST(MeshBuilder, ShapesAreClosedAndFaceOutwards)
{
    const float kPi = Mathf::kPI;
    const int segments = 16;
    const float polygonArea = 0.5f * segments * std::sin(2.0f * kPi / segments);   // of a unit-radius ring
    struct Case {
        const char* name;
        void (*build)(MeshBuilder&);
        float volume;
    };
    const Case cases[] = {
        {"box", [](MeshBuilder& b) { b.AddBeveledBox({1, 2, 3}, {2, 1, 4}, 0.0f); }, 8.0f},
        // Each chamfer cuts a prism of b²/2 along its edge between the corners; each corner keeps a
        // tetrahedron of b³/6 of its b³ cube.
        {"beveled box", [](MeshBuilder& b) { b.AddBeveledBox({0, 0, 0}, {2, 1, 4}, 0.1f); },
         8.0f - 0.005f * 4 * (1.8f + 0.8f + 3.8f) - 8 * 5 * 0.001f / 6.0f},
        {"turned box", [](MeshBuilder& b) { b.AddBeveledBox({0, 1, 0}, {1, 1, 1}, 0.0f, Quaternion::Euler(30, 40, 50)); },
         1.0f},
        {"capped loft", [](MeshBuilder& b) { b.AddLoft({Square(0.5f, 0), Square(0.5f, 1), Square(0.5f, 2)}, true, true); },
         2.0f},
        {"lathed cylinder", [](MeshBuilder& b) {
             const Vector2 profile[] = {{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}};
             b.AddLathe({0, 0, 0}, {1, 0, 0}, profile, 16);
         },
         0.25f * polygonArea * 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder builder;
        c.build(builder);
        const auto mesh = builder.Build(c.name);
        EXPECT_EQ(mesh->name(), c.name);
        EXPECT_TRUE(mesh->isValid());
        ExpectWindingFollowsNormals(*mesh);
        const Solid solid = Measure(*mesh);
        EXPECT_NEAR(solid.volume, c.volume, 2e-3f);
        EXPECT_NEAR(solid.openness.magnitude(), 0.0f, 1e-4f);
    }
}

TEST(MeshBuilder, PolygonCornersInAnyOrderMakeOneFaceAlongItsNormal)
{
    MeshBuilder builder;
    const Vector3 scrambled[] = {{1, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}};   // a unit square in x-z
    builder.AddPolygon(scrambled, Vector3::up());
    const auto mesh = builder.Build("Floor");
    ExpectWindingFollowsNormals(*mesh);
    EXPECT_NEAR(Measure(*mesh).openness.y, 1.0f, 1e-5f) << "the whole square, facing up";
}

TEST(MeshBuilder, LoftNormalsAreSmoothAlongGentleBendsAndCrispAtCreases)
{
    MeshBuilder builder;
    // The middle ring is wider: its sides bend by about 11 degrees, under the crease angle; the square's
    // corners turn by 90 degrees.
    builder.AddLoft({Square(0.5f, 0.0f), Square(0.6f, 1.0f), Square(0.5f, 2.0f)}, false, false);
    const auto mesh = builder.Build("Tube");
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (std::abs(v[i].z - 1.0f) > 1e-5f) continue;
        // On the middle ring every normal lies in its side's plane across the loft: no z part, one axis only.
        EXPECT_NEAR(n[i].z, 0.0f, 1e-5f);
        EXPECT_NEAR(std::abs(n[i].x) + std::abs(n[i].y), 1.0f, 1e-5f);
    }
}

TEST(MeshBuilder, LaterShapesGoIntoTheChosenSubMesh)
{
    MeshBuilder builder;
    builder.AddBeveledBox({0, 0, 0}, {1, 1, 1}, 0.0f);
    builder.SetSubMesh(2);
    builder.AddBeveledBox({3, 0, 0}, {1, 1, 1}, 0.0f);
    const auto mesh = builder.Build("Two");
    ASSERT_EQ(mesh->subMeshCount(), 3);
    EXPECT_EQ(mesh->GetTriangles(0).size(), 36u);
    EXPECT_TRUE(mesh->GetTriangles(1).empty());
    EXPECT_EQ(mesh->GetTriangles(2).size(), 36u);
    EXPECT_EQ(mesh->bounds().max(), Vector3(3.5f, 0.5f, 0.5f));
}
