/*
 * Tests mesh data from creation to drawing: the built-in shapes, the checks made on edits, the
 * private copy a filter hands out, and what is still drawn once a mesh is no longer readable. Most
 * tests work on a mesh alone, while the readability test runs frames and counts the triangles the
 * camera recorded. Setters that take indices or normals judge them against the current vertices,
 * so vertices have to be set first. Giving up readability empties the lists but keeps the bounds
 * and the data to draw.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

TEST(Mesh, PrimitivesHaveTheirSizeAndFaceOutwards)
{
    struct Case {
        PrimitiveType type;
        const char* name;
        Vector3 size;
    };
    // Sizes are full extents, not radii: the capsule and the cylinder are 2 high, the plane is
    // flat in y and the quad flat in z.
    const Case cases[] = {
        {PrimitiveType::Cube, "Cube", {1, 1, 1}},
        {PrimitiveType::Sphere, "Sphere", {1, 1, 1}},
        {PrimitiveType::Capsule, "Capsule", {1, 2, 1}},
        {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}},
        {PrimitiveType::Plane, "Plane", {10, 0, 10}},
        {PrimitiveType::Quad, "Quad", {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = Mesh::CreatePrimitive(c.type);
        EXPECT_EQ(mesh->name(), c.name);
        EXPECT_TRUE(mesh->isValid());
        EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
        EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
        EXPECT_NEAR(mesh->bounds().size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(mesh->bounds().size().y, c.size.y, 1e-3f);
        EXPECT_NEAR(mesh->bounds().size().z, c.size.z, 1e-3f);
        const std::vector<int> triangles = mesh->triangles();
        ASSERT_FALSE(triangles.empty());
        // Clockwise seen from the front: the face normal agrees with the vertex normals.
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const Vector3& a = mesh->vertices()[static_cast<std::size_t>(triangles[i])];
            const Vector3& b = mesh->vertices()[static_cast<std::size_t>(triangles[i + 1])];
            const Vector3& cc = mesh->vertices()[static_cast<std::size_t>(triangles[i + 2])];
            // The cross product is left unnormalized because only its sign matters. A triangle
            // without area would give 0 and fail the strict comparison, so this rules out
            // collapsed triangles as well.
            const Vector3 face = Vector3::Cross(b - a, cc - a);
            const Vector3& normal = mesh->normals()[static_cast<std::size_t>(triangles[i])];
            ASSERT_GT(Vector3::Dot(face, normal), 0.0f) << "triangle " << i / 3;
        }
    }
    // The quad faces a camera that looks along +z.
    EXPECT_EQ(Mesh::CreatePrimitive(PrimitiveType::Quad)->normals()[0], Vector3::back());
    EXPECT_EQ(Mesh::CreatePrimitive(PrimitiveType::Plane)->normals()[0], Vector3::up());
}

TEST(Mesh, EditsAreCheckedAgainstTheVertices)
{
    Mesh mesh;
    // Four corners of a unit square, so the valid indices are 0 to 3. The rejected edits below
    // each break one rule, and the valid one that follows still succeeds.
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}));      // names a vertex that does not exist
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));         // not whole triangles
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, 1));   // no such submesh
    EXPECT_FALSE(mesh.SetNormals({{0, 0, -1}}));     // one per vertex or none
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    // The bounds already fit here although nothing has asked for them to be recalculated.
    EXPECT_EQ(mesh.bounds().max(), Vector3(1, 1, 0));
    mesh.RecalculateNormals();
    // For the triangle 0, 1, 2 the edges are (0, 1, 0) and (1, 1, 0); their cross product is (0,
    // 0, -1), which is back.
    EXPECT_EQ(mesh.normals()[0], Vector3::back());

    mesh.SetVertices({{0, 0, 0}, {5, 0, 0}});        // fewer vertices: the old triangles no longer fit
    EXPECT_FALSE(mesh.isValid());
    // Bounds come from the vertices alone, so they can be recalculated even while the triangles do
    // not fit: x runs from 0 to 5.
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().size(), Vector3(5, 0, 0));

    // Passing true gives up the readable lists. The bounds must survive this, since they could no
    // longer be worked out from the emptied vertices.
    mesh.UploadMeshData(true);
    EXPECT_FALSE(mesh.isReadable());
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_EQ(mesh.bounds().size(), Vector3(5, 0, 0));
}

TEST(Mesh, FilterMakesItsOwnCopyOnce)
{
    RenderFixture scene;
    auto shared = Mesh::CreatePrimitive(PrimitiveType::Cube);
    GameObject& a = scene.engine().CreateGameObject("A");
    GameObject& b = scene.engine().CreateGameObject("B");
    MeshFilter& filterA = a.AddComponent<MeshFilter>();
    MeshFilter& filterB = b.AddComponent<MeshFilter>();
    filterA.SetSharedMesh(shared);
    filterB.SetSharedMesh(shared);

    const auto own = filterA.mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filterA.mesh(), own);
    // Collapsing every vertex of the copy to zero would show in the shared mesh if the two had any
    // vertex storage in common.
    own->SetVertices(std::vector<Vector3>(own->vertices().size(), Vector3::zero()));
    EXPECT_EQ(filterB.sharedMesh(), shared);
    EXPECT_NE(shared->vertices()[0], Vector3::zero());
}

// A mesh marked no longer readable before its first draw still draws the data it had; marking it again, or
// changing its emptied lists, never makes the device draw nothing.
TEST(Mesh, NoLongerReadableMeshStillDrawsWhatItHad)
{
    RenderFixture scene;
    scene.AddCamera("Camera");
    MeshRenderer& renderer = scene.AddCube("Marks", Vector3::zero(), scene.NewMaterial("Mark"));
    auto mesh = std::make_shared<Mesh>(*Mesh::CreatePrimitive(PrimitiveType::Cube));
    renderer.GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    // Runs one frame and returns the triangle count of the only draw. It gives -1 when there is no
    // view or not exactly one draw, so a missing draw can't be mistaken for a mesh with zero
    // triangles.
    const auto drawnTriangles = [&] {
        scene.harness.frames(1);
        const RecordedView* view = scene.ViewOf("Camera");
        return view && view->draws.size() == 1 ? view->draws[0].triangleCount : -1;
    };
    mesh->UploadMeshData(true);
    EXPECT_TRUE(mesh->vertices().empty());
    // A cube has 6 faces of 2 triangles each, hence 12, even though the vertex list is already
    // empty at this first draw.
    EXPECT_EQ(drawnTriangles(), 12);
    mesh->UploadMeshData(true);   // nothing more to hand over
    mesh->SetSubMeshCount(1);
    EXPECT_EQ(drawnTriangles(), 12);
    // The source's lists are empty by now, yet the copy has all 12 * 3 = 36 indices.
    const Mesh copy(*mesh);
    EXPECT_EQ(copy.triangles().size(), 36u) << "a copy takes the handed-over data";

    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});   // readable again, with new data
    mesh->SetTriangles({0, 1, 2});
    // The second handover must replace the first: the count drops from the cube's 12 to the single
    // new triangle.
    mesh->UploadMeshData(true);
    EXPECT_EQ(drawnTriangles(), 1);
}

TEST(Mesh, FillColorsPaintsEveryVertexInTheSameStorage)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    const Color red(0.9f, 0.1f, 0.2f, 0.5f);
    mesh.FillColors(red);
    ASSERT_EQ(mesh.colors().size(), 3u);
    // Taken after the first fill, when the list has its three entries. The second fill needs the
    // same number, so it must overwrite them in place, and the address stays the same.
    const Color* storage = mesh.colors().data();
    // With the storage unchanged, the address can't reveal the edit; the version number has to
    // grow instead.
    const auto before = mesh.version();
    const Color blue(0.1f, 0.2f, 0.95f, 1.0f);
    mesh.FillColors(blue);
    EXPECT_EQ(mesh.colors().data(), storage);
    EXPECT_GT(mesh.version(), before);   // the device copy takes the new colours at the next draw
    for (const Color& colour : mesh.colors()) EXPECT_EQ(colour, blue);
}
