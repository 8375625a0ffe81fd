#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "RenderFixture.h"

namespace {

std::shared_ptr<Mesh> StretchedCube(float factor)
{
    std::shared_ptr<Mesh> mesh = Mesh::CreatePrimitive(PrimitiveType::Cube);
    std::vector<Vector3> vertices = mesh->vertices();
    for (Vector3& v : vertices) v.x *= factor;
    mesh->SetVertices(vertices);
    mesh->RecalculateBounds();
    return mesh;
}

void StretchVertices(Mesh& mesh, float factor)
{
    std::vector<Vector3> vertices = mesh.vertices();
    for (Vector3& v : vertices) v.x *= factor;
    mesh.SetVertices(vertices);
    mesh.RecalculateBounds();
}

}  // namespace

// Cubes far off to the side share a cell that the camera skips whole; whatever brings one of them into view
// must draw it on the next frame.
TEST(StaticRendererGrid, ARendererOfASkippedCellIsDrawnOnceAChangeBringsItIntoView)
{
    struct Case {
        const char* name;
        std::function<void(MeshRenderer& far, GameObject& parent)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"nothing changes", [](MeshRenderer&, GameObject&) {}, false},
        {"the object moves into view", [](MeshRenderer& r, GameObject&) { r.transform().SetPosition({0, 0, 5}); },
         true},
        {"its parent moves it into view", [](MeshRenderer&, GameObject& p) { p.transform().SetPosition({0, 0, 0}); },
         true},
        {"it leaves its parent keeping its local place",
         [](MeshRenderer& r, GameObject&) { r.transform().SetParent(nullptr, false); }, true},
        {"its own mesh copy is stretched into view",
         [](MeshRenderer& r, GameObject&) { StretchVertices(*r.GetComponent<MeshFilter>()->mesh(), 250.0f); }, true},
        {"the shared mesh is stretched into view",
         [](MeshRenderer& r, GameObject&) { StretchVertices(*r.GetComponent<MeshFilter>()->sharedMesh(), 250.0f); },
         true},
        {"the filter gets a mesh that reaches into view",
         [](MeshRenderer& r, GameObject&) { r.GetComponent<MeshFilter>()->SetSharedMesh(StretchedCube(250.0f)); },
         true},
        {"a second filter with a reaching mesh replaces the first",
         [](MeshRenderer& r, GameObject&) {
             r.engine().DestroyImmediate(*r.GetComponent<MeshFilter>());
             r.gameObject().AddComponent<MeshFilter>().SetSharedMesh(StretchedCube(250.0f));
         },
         true},
        {"it is turned off, moved into view and turned on",
         [](MeshRenderer& r, GameObject&) {
             r.SetEnabled(false);
             r.transform().SetPosition({0, 0, 5});
             r.SetEnabled(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFixture scene;
        scene.AddCamera("Camera");
        const std::shared_ptr<Material> grey = scene.NewMaterial("Grey");
        GameObject& parent = scene.engine().CreateGameObject("Parent");
        parent.transform().SetPosition({100, 0, 0});
        scene.AddCube("Near", {0, 0, 5}, grey);
        MeshRenderer& far = scene.AddCube("Far", {0, 0, 0}, grey);
        far.transform().SetParent(&parent.transform());
        far.transform().SetLocalPosition({0, 0, 5});
        scene.AddCube("Neighbour", {110, 0, 5}, grey);
        scene.harness.frames(2);
        ASSERT_EQ(scene.ViewOf("Camera")->draws.size(), 1u);
        EXPECT_FALSE(far.isVisible());
        c.change(far, parent);
        scene.harness.frames(1);
        EXPECT_EQ(far.isVisible(), c.drawn);
        EXPECT_EQ(scene.ViewOf("Camera")->draws.size(), c.drawn ? 2u : 1u);
    }
}

// Over a field of cubes spanning many cells, a camera turned every way draws exactly the cubes whose own
// bounds meet its frustum.
TEST(StaticRendererGrid, SkipsNoRendererThatItsOwnFrustumTestWouldKeep)
{
    RenderFixture scene;
    Camera& camera = scene.AddCamera("Camera", {3, 2, -7});
    const std::shared_ptr<Material> grey = scene.NewMaterial("Grey");
    std::vector<MeshRenderer*> cubes;
    for (int x = -300; x <= 300; x += 20) {
        for (int z = -300; z <= 300; z += 20) {
            cubes.push_back(&scene.AddCube("Cube", {static_cast<float>(x), 0, static_cast<float>(z)}, grey));
        }
    }
    const Vector3 turns[] = {{0, 0, 0}, {0, 37, 0}, {0, 90, 0}, {10, 181, 0}, {-20, 300, 0}, {30, 45, 0}};
    for (const Vector3& turn : turns) {
        SCOPED_TRACE(turn.y);
        camera.transform().SetRotation(Quaternion::Euler(turn.x, turn.y, turn.z));
        scene.harness.frames(1);
        Plane planes[6];
        CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix(), planes);
        std::vector<int> expected;
        for (const MeshRenderer* cube : cubes) {
            if (TestPlanesAABB(planes, cube->bounds())) expected.push_back(cube->GetInstanceID());
        }
        std::vector<int> drawn;
        for (const RecordedDraw& draw : scene.ViewOf("Camera")->draws) drawn.push_back(draw.rendererId);
        std::sort(expected.begin(), expected.end());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(drawn, expected);
    }
}
