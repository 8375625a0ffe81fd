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

// A cube out of view, in a cell the camera skips whole or in one it reads (where the grid keeps the cube's
// bounds): whatever brings it into view must draw it on the next frame, also after it moved once off to the
// side and stood still long enough to be binned again.
TEST(StaticRendererGrid, ARendererOutOfViewIsDrawnOnceAChangeBringsItIntoView)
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
    struct Start {
        const char* name;
        float parentX;   // 100: a cell of its own, off to the side; 40: the near cube's cell
        bool rejoined;
        bool undrawnFirst;   // the first frames draw nothing (nothing is binned) while it is turned off and on
    };
    const Start starts[] = {
        {"in a skipped cell", 100.0f, false, false},
        {"in a skipped cell, after moving once and standing still", 100.0f, true, false},
        {"in a cell in view", 40.0f, false, false},
        {"in a cell in view, after moving once and standing still", 40.0f, true, false},
        {"in a skipped cell, after frames that drew nothing", 100.0f, false, true},
        {"in a cell in view, after frames that drew nothing", 40.0f, false, true},
    };
    for (const Start& start : starts) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(start.name);
        const bool rejoined = start.rejoined;
        RenderFixture scene;
        scene.AddCamera("Camera");
        const std::shared_ptr<Material> grey = scene.NewMaterial("Grey");
        GameObject& parent = scene.engine().CreateGameObject("Parent");
        parent.transform().SetPosition({start.parentX, 0, 0});
        scene.AddCube("Near", {0, 0, 5}, grey);
        MeshRenderer& far = scene.AddCube("Far", {0, 0, 0}, grey);
        far.transform().SetParent(&parent.transform());
        far.transform().SetLocalPosition({0, 0, 5});
        scene.AddCube("Neighbour", {110, 0, 5}, grey);
        if (start.undrawnFirst) {
            scene.world->SetScreenWatched(false);
            scene.harness.frames(2);
            far.SetEnabled(false);
            scene.harness.frames(1);
            far.SetEnabled(true);
            scene.harness.frames(1);
            scene.world->SetScreenWatched(true);
        }
        scene.harness.frames(2);
        if (rejoined) {
            far.transform().SetLocalPosition({0, 0, 6});
            scene.harness.frames(StaticRendererGrid::kStillRefreshesToRejoin + 1);
        }
        ASSERT_EQ(scene.ViewOf("Camera")->draws.size(), 1u);
        EXPECT_FALSE(far.isVisible());
        c.change(far, parent);
        scene.harness.frames(1);
        EXPECT_EQ(far.isVisible(), c.drawn);
        EXPECT_EQ(scene.ViewOf("Camera")->draws.size(), c.drawn ? 2u : 1u);
    }
    }
}

// A renderer that moved is read by every camera until its world matrix has stayed the same for a while; then
// its cell is skipped whole again. One that keeps moving, itself or through its parent, stays out.
TEST(StaticRendererGrid, ARendererThatMovedIsSkippedAgainOnceItStandsStill)
{
    struct Case {
        const char* name;
        int moveEvery;   // refreshes between moves after the first; 0: never again
        bool byParent;
        bool skippedAtLast;
    };
    const Case cases[] = {
        {"stands still", 0, false, true},
        {"moves on every refresh", 1, false, false},
        {"its parent moves it now and then", StaticRendererGrid::kStillRefreshesToRejoin / 2, true, false},
    };
    constexpr int kStill = StaticRendererGrid::kStillRefreshesToRejoin;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFixture scene;   // its world's own grid is never refreshed: no frame runs
        Camera& camera = scene.AddCamera("Camera");
        GameObject& parent = scene.engine().CreateGameObject("Parent");
        MeshRenderer& far = scene.AddCube("Far", {0, 0, 0}, scene.NewMaterial("Grey"));
        far.transform().SetParent(&parent.transform());
        far.transform().SetPosition({100, 0, 5});
        Plane planes[6];
        CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix(), planes);
        StaticRendererGrid grid;
        grid.Append(far);
        const auto skippedAfterRefresh = [&grid, &planes] {
            grid.Refresh();
            grid.Cull(planes);
            return grid.Culled(0);
        };
        ASSERT_TRUE(skippedAfterRefresh());
        const auto move = [&] {
            Transform& moved = c.byParent ? parent.transform() : far.transform();
            moved.SetPosition(moved.position() + Vector3{0, 0, 1});
            grid.Changed(far.transform());   // as the world reports a move of the renderer or of one above it
        };
        move();
        for (int refresh = 1; refresh < 3 * kStill; ++refresh) {
            if (c.moveEvery > 0 && refresh % c.moveEvery == 0) move();
            const bool skipped = skippedAfterRefresh();
            if (refresh < kStill - StaticRendererGrid::kRefreshesPerLook || !c.skippedAtLast) {
                ASSERT_FALSE(skipped) << "refresh " << refresh;
            }
        }
        EXPECT_EQ(skippedAfterRefresh(), c.skippedAtLast);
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
