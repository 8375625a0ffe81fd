/*
 * Checks which data a Mesh generates, accepts and gives up, and how its changes are tracked. Edits
 * that do not fit are refused with false, and accepted ones raise a version number that tells a
 * device copy whether it is out of date. UploadMeshData(true) empties the readable lists, yet the
 * mesh must go on drawing and copying the data it had. The tests that involve a MeshFilter or
 * drawing run in a RenderFixture; the others work on a Mesh alone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "RenderFixture.h"

TEST(Mesh, PrimitivesHaveTheirSizeAndFaceOutwards)
{
    struct Case {
        PrimitiveType type;
        const char* name;
        Vector3 size;
    };
    // Sizes are full extents, not half extents, and a zero marks the axis along which a shape is
    // flat.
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
            // The length does not matter, only the sign of the dot product. A triangle without
            // area gives a zero vector and fails the strict comparison too.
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
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    // Four vertices allow indices 0 to 3.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}));      // names a vertex that does not exist
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));         // not whole triangles
    // A new mesh has one submesh, index 0; more have to be asked for with SetSubMeshCount.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, 1));   // no such submesh
    EXPECT_FALSE(mesh.SetNormals({{0, 0, -1}}));     // one per vertex or none
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    // The bounds are already right here without a call to RecalculateBounds.
    EXPECT_EQ(mesh.bounds().max(), Vector3(1, 1, 0));
    mesh.RecalculateNormals();
    // For the first triangle, (0, 1, 0) x (1, 1, 0) = (0, 0, -1), so this winding faces back along
    // z.
    EXPECT_EQ(mesh.normals()[0], Vector3::back());

    mesh.SetVertices({{0, 0, 0}, {5, 0, 0}});        // fewer vertices: the old triangles no longer fit
    // SetVertices accepts the shorter list and leaves the triangles alone, so indices 2 and 3 now
    // point past the end. Callers that shrink a mesh must set its triangles again.
    EXPECT_FALSE(mesh.isValid());
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds().size(), Vector3(5, 0, 0));

    mesh.UploadMeshData(true);
    EXPECT_FALSE(mesh.isReadable());
    EXPECT_TRUE(mesh.vertices().empty());
    // The bounds outlive the vertices, because they can no longer be computed from the emptied
    // list.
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

    // The first call to mesh() makes the copy and later calls return the same one, so edits made
    // through it accumulate.
    const auto own = filterA.mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filterA.mesh(), own);
    // Collapsing the copy to a point shows that it has storage of its own: the shared cube, which
    // filter B still uses, keeps its corners.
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
    // A separate Mesh object is used, so that emptying it leaves the primitive it came from
    // untouched.
    auto mesh = std::make_shared<Mesh>(*Mesh::CreatePrimitive(PrimitiveType::Cube));
    renderer.GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    // Draws one frame and returns the triangle count of the single draw. A missing view or any
    // other number of draws gives -1, so it cannot be mistaken for a mesh drawn with no triangles.
    const auto drawnTriangles = [&] {
        scene.harness.frames(1);
        const RecordedView* view = scene.ViewOf("Camera");
        return view && view->draws.size() == 1 ? view->draws[0].triangleCount : -1;
    };
    // No frame has run yet, so the device has no copy. The data must be kept for the first draw
    // even though the readable lists are emptied now.
    mesh->UploadMeshData(true);
    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_EQ(drawnTriangles(), 12);
    mesh->UploadMeshData(true);   // nothing more to hand over
    // This edits a mesh whose lists are empty; those empty lists must not replace the data already
    // handed over.
    mesh->SetSubMeshCount(1);
    EXPECT_EQ(drawnTriangles(), 12);
    const Mesh copy(*mesh);
    // Twelve triangles of three indices each make 36.
    EXPECT_EQ(copy.triangles().size(), 36u) << "a copy takes the handed-over data";

    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});   // readable again, with new data
    mesh->SetTriangles({0, 1, 2});
    mesh->UploadMeshData(true);
    // One triangle instead of twelve shows that the new data replaced what was handed over
    // earlier.
    EXPECT_EQ(drawnTriangles(), 1);
}

TEST(Mesh, FillColorsPaintsEveryVertexInTheSameStorage)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    const Color red(0.9f, 0.1f, 0.2f, 0.5f);
    mesh.FillColors(red);
    ASSERT_EQ(mesh.colors().size(), 3u);
    // Taken after the first fill, which gives the mesh its colour list; from then on a fill should
    // overwrite in place without allocating.
    const Color* storage = mesh.colors().data();
    const auto before = mesh.version();
    const Color blue(0.1f, 0.2f, 0.95f, 1.0f);
    mesh.FillColors(blue);
    EXPECT_EQ(mesh.colors().data(), storage);
    EXPECT_GT(mesh.version(), before);   // the device copy takes the new colours at the next draw
    for (const Color& colour : mesh.colors()) EXPECT_EQ(colour, blue);
}

// A run rewritten in place keeps every other vertex and list; a write that does not fit changes nothing.
TEST(Mesh, VertexWritesChangeOnlyTheirRunAndRefuseWhatDoesNotFit)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    mesh.SetColors(std::vector<Color>(4, Color::white()));
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 1, 3, 2}));
    const std::vector<Vector3> two{{7, 0, 0}, {8, 0, 0}};
    const std::vector<Color> red(2, Color::red());
    const std::vector<Vector3> normals(2, Vector3::up());
    struct Case {
        const char* what;
        int first, count;
        MeshVertexWrite write;
    };
    // The mesh has four vertices, so valid runs lie within 0 to 3: starting at 3 with two vertices
    // would end at 5. The last case fits in range but is refused because no normals were set.
    const Case refused[] = {
        {"before the first vertex", -1, 2, {.positions = two}},
        {"past the last vertex", 3, 2, {.positions = two}},
        {"an empty run", 1, 0, {}},
        {"a list longer than the run", 1, 1, {.positions = two}},
        {"values for a list the mesh lacks", 1, 2, {.normals = normals}},
    };
    for (const Case& c : refused) {
        const auto before = mesh.version();
        EXPECT_FALSE(mesh.WriteVertices(c.first, c.count, c.write)) << c.what;
        // An unchanged version shows that a refused write does not make a device copy refresh.
        EXPECT_EQ(mesh.version(), before) << c.what;
    }
    // The run covers vertices 1 and 2. Lists not named in the write stay as they are, so the
    // normals remain absent.
    ASSERT_TRUE(mesh.WriteVertices(1, 2, {.positions = two, .colors = red}));
    EXPECT_EQ(mesh.vertices(), (std::vector<Vector3>{{0, 0, 0}, {7, 0, 0}, {8, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(mesh.colors(), (std::vector<Color>{Color::white(), Color::red(), Color::red(), Color::white()}));
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_TRUE(mesh.normals().empty());
}

// A device copy at some version takes the runs written since, in order; anything else changed since, or more runs
// than the mesh keeps, and it takes the whole mesh again.
TEST(Mesh, TheRunsRewrittenSinceAVersionAreKnownUntilAnythingElseChanges)
{
    Mesh mesh;
    // Two hundred vertices leave room for the hundred separate writes further down.
    mesh.SetVertices(std::vector<Vector3>(200, Vector3::zero()));
    const std::vector<Vector3> one{{1, 1, 1}};
    // Wraps RewrittenSince so that its two outcomes stay apart: no value means the whole mesh must
    // be taken again, while an empty list means nothing has changed. Each pair is first and one
    // past the last, so writing vertex 5 gives {5, 6}.
    const auto runsSince = [&mesh](std::uint64_t version) {
        std::vector<MeshVertexRange> runs;
        std::vector<std::pair<int, int>> pairs;
        if (!mesh.RewrittenSince(version, runs)) return std::optional<std::vector<std::pair<int, int>>>{};
        for (const MeshVertexRange& run : runs) pairs.emplace_back(run.first, run.end);
        return std::optional{pairs};
    };
    const auto start = mesh.version();
    EXPECT_EQ(runsSince(start), (std::vector<std::pair<int, int>>{}));
    mesh.WriteVertices(5, 1, {.positions = one});
    const auto middle = mesh.version();
    mesh.WriteVertices(2, 1, {.positions = one});
    // Runs come back in the order they were written, neither sorted nor merged, so replaying them
    // ends with the latest values.
    EXPECT_EQ(runsSince(start), (std::vector<std::pair<int, int>>{{5, 6}, {2, 3}}));
    EXPECT_EQ(runsSince(middle), (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_FALSE(runsSince(start - 1)) << "a version from before the vertices were set";
    EXPECT_FALSE(runsSince(mesh.version() + 1)) << "a version the mesh never had";

    const auto beforeColours = mesh.version();
    mesh.FillColors(Color::red());
    EXPECT_FALSE(runsSince(beforeColours)) << "a change of a whole list";
    // Once a copy has caught up with the whole-list change, its version is current again and there
    // is nothing to take.
    EXPECT_EQ(runsSince(mesh.version()), (std::vector<std::pair<int, int>>{}));

    const auto beforeMany = mesh.version();
    for (int i = 0; i < 100; ++i) mesh.WriteVertices(i, 1, {.positions = one});
    EXPECT_FALSE(runsSince(beforeMany)) << "more runs than are kept";
    // Each write raised the version by one, so going back three names the last three writes. Older
    // runs have been dropped by now, but a copy that is only slightly behind can still catch up
    // run by run.
    const auto recent = runsSince(mesh.version() - 3);
    ASSERT_TRUE(recent);
    EXPECT_EQ(*recent, (std::vector<std::pair<int, int>>{{97, 98}, {98, 99}, {99, 100}}));
}
