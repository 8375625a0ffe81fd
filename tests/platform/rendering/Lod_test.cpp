/*
 * Tests level-of-detail choice in two layers: the static LODGroup functions get bare numbers, then
 * whole scenes are drawn and the recorded camera view tells which level appeared. The lists of
 * thresholds run from the largest relative height to the smallest, and selection walks them in
 * that order. In the drawing tests the group gets its levels and size before the frame runs,
 * because the result is read from what that frame recorded.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace {

// Keeps the heights in the order given, with no fade and no renderers; a test that draws fills in
// the renderers itself.
std::vector<LOD> Levels(std::initializer_list<float> heights)
{
    std::vector<LOD> levels;
    for (float height : heights) levels.push_back({height, 0.0f, {}});
    return levels;
}

}  // namespace

TEST(LodSelection, FirstLevelAtOrBelowTheRelativeHeightElseTheLast)
{
    const std::vector<LOD> levels = Levels({0.6f, 0.3f, 0.1f});
    struct Case {
        float height;
        int level;
    };
    // Thresholds are inclusive: 0.6 still gives level 0, while 0.59 falls through to level 1
    // because it is at least 0.3. At 0.05 no threshold is met, so the last level is kept instead
    // of none.
    const Case cases[] = {{2.0f, 0}, {0.6f, 0}, {0.59f, 1}, {0.3f, 1}, {0.29f, 2}, {0.1f, 2}, {0.05f, 2}, {0.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(LODGroup::SelectLevel(levels, c.height), c.level);
    }
    // With no levels there is no last one to fall back on, so the answer is -1, which FadeAt below
    // accepts as a level too.
    EXPECT_EQ(LODGroup::SelectLevel({}, 1.0f), -1);
}

TEST(LodSelection, TheShownLevelFadesOutAcrossTheLastFadeWidthOfItsBand)
{
    // Level 0 spans 0.6..1 with a quarter of it fading (0.6..0.7); level 1 spans 0.3..0.6 and fades over it all;
    // the last level has nothing to fade into.
    const std::vector<LOD> levels{{0.6f, 0.25f, {}}, {0.3f, 1.0f, {}}, {0.0f, 0.5f, {}}};
    struct Case {
        int level;
        float height;
        float fade;
    };
    // Fade is the height above the level's threshold divided by the fading part of its band. For
    // level 0 at 0.65 that is (0.65 - 0.6) / (0.25 * 0.4) = 0.5, and from 0.7 up it stays at 1.
    // Level -1 counts as fully shown.
    const Case cases[] = {{0, 1.0f, 1.0f}, {0, 0.7f, 1.0f},  {0, 0.65f, 0.5f}, {0, 0.6f, 0.0f},
                          {1, 0.45f, 0.5f}, {1, 0.3f, 0.0f}, {2, 0.1f, 1.0f},  {-1, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_NEAR(LODGroup::FadeAt(levels, c.level, c.height), c.fade, 1e-4f);
    }
}

TEST(LodGroupDraw, CameraDrawsTheLevelItsDistanceSelects)
{
    // A 2 m group seen with a 60 degree field of view: relative height = 1 / (d * tan 30°).
    struct Case {
        float distance;
        float lodBias;
        int forced;
        const char* drawn;
    };
    const Case cases[] = {
        {2.0f, 1.0f, -1, "High"},    // 0.87
        {4.0f, 1.0f, -1, "Middle"},  // 0.43
        {10.0f, 1.0f, -1, "Low"},    // 0.17
        {10.0f, 2.0f, -1, "Middle"}, // bias 2 sees it twice as large: 0.35
        {100.0f, 1.0f, -1, "Low"},   // below every level: the last
        {2.0f, 1.0f, 2, "Low"},      // forced
        {100.0f, 1.0f, 7, "Low"},    // forced past the last level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        RenderFixture scene;
        scene.world->quality().lodBias = c.lodBias;
        scene.AddCamera("Camera", {0, 0, -c.distance});
        GameObject& root = scene.engine().CreateGameObject("Tree");
        LODGroup& group = root.AddComponent<LODGroup>();
        std::vector<LOD> levels = Levels({0.5f, 0.2f, 0.05f});
        const char* names[] = {"High", "Middle", "Low"};
        for (int i = 0; i < 3; ++i) {
            MeshRenderer& renderer = scene.AddCube(names[i], {0, 0, 0}, scene.NewMaterial(names[i]));
            renderer.transform().SetParent(&root.transform());
            // All three cubes stand at the same place, so only the group can keep two of them out
            // of the view; the single draw expected below depends on that.
            levels[static_cast<std::size_t>(i)].renderers.emplace_back(renderer);
        }
        group.SetLODs(levels);
        group.SetSize(2.0f);
        group.ForceLOD(c.forced);

        scene.harness.frames(1);
        const RecordedView* view = scene.ViewOf("Camera");
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->draws.size(), 1u);
        EXPECT_EQ(view->draws[0].objectName, c.drawn);
    }
}

TEST(LodGroupDraw, RecalculateBoundsTakesTheRenderersBox)
{
    RenderFixture scene;
    GameObject& root = scene.engine().CreateGameObject("Group");
    root.transform().SetPosition({10, 0, 0});
    LODGroup& group = root.AddComponent<LODGroup>();
    MeshRenderer& cube = scene.AddCube("Cube", {10, 1, 0}, scene.NewMaterial("M"));
    cube.transform().SetLocalScale({4, 1, 1});
    group.SetLODs({{0.5f, 0.0f, {Ref<Renderer>(cube)}}});
    // The box is 4 x 1 x 1 around (10, 1, 0). Its longest edge gives the size 4, and its centre
    // relative to the root at (10, 0, 0) gives the reference point (0, 1, 0).
    group.RecalculateBounds();
    EXPECT_FLOAT_EQ(group.size(), 4.0f);
    EXPECT_EQ(group.localReferencePoint(), Vector3(0, 1, 0));
}
