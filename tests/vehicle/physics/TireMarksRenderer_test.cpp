/*
 * Drives a tire mark renderer directly, without a vehicle, and checks what it keeps in its arrays
 * and hands to the mesh. Marks are linked by index: AddMark returns the index of the mark it laid,
 * and passing that index to the next call joins the two with a segment, while -1 starts a new
 * chain. Segments go into a ring of maxMarks slots, so the tests work out the expected slots
 * modulo that size. Vertices can be read right after AddMark, whereas the fade, bounds and mesh
 * upload are checked after an engine frame has run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineHarness.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "vehicle/physics/TireMarksRenderer.h"
#include "vehicle/physics/VehicleTireEffects.h"

namespace {
class MarksTest : public ::testing::Test {
protected:
    // Must stay declared before marks: members are initialised in declaration order, and Make
    // already uses the engine.
    EngineHarness engine;
    TireMarksRenderer& marks = Make(16);

    TireMarksRenderer& Make(int maxMarks)
    {
        GameObject& object = engine->CreateGameObject("Marks");
        // Kept inactive until maxMarks and mode are set, so the renderer first becomes active with
        // the values the test asked for.
        object.SetActive(false);
        TireMarksRenderer& renderer = object.AddComponent<TireMarksRenderer>();
        renderer.maxMarks = maxMarks;
        renderer.mode = TireMarksRenderer::Mode::AlwaysLeaveMark;
        object.SetActive(true);
        return renderer;
    }
    // The ten calls a fresh renderer ignores.
    void WarmUp(TireMarksRenderer& renderer)
    {
        // The drop is counted per renderer, so a second one from Make needs its own warm-up. A
        // further call is the first that can return 0.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(renderer.AddMark({0, 0, 0}, Vector3::up(), 1, 1, 0.2f, -1), -1);
    }
    // Lays count marks along z and returns the last index, which can be passed back in as last to
    // carry the same chain on in a later call. The spacing has to exceed the minimum distance, or
    // neighbouring marks merge and the returned index stops advancing.
    int Chain(TireMarksRenderer& renderer, int count, float spacing, float z0 = 0.0f, int last = -1)
    {
        for (int i = 0; i < count; ++i) {
            last = renderer.AddMark({0, 0, z0 + spacing * static_cast<float>(i)}, Vector3::up(), 1, 1, 0.2f, last);
        }
        return last;
    }
};
}   // namespace

TEST_F(MarksTest, TheFirstTenMarksAreDroppedThenAChainGrowsSegmentBySegment)
{
    WarmUp(marks);
    EXPECT_FALSE(marks.mesh.visible);
    const int first = marks.AddMark({0, 0, 0}, Vector3::up(), 1, 1, 0.2f, -1);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(marks.mesh.visible) << "shown with the first mark";
    // One mark has nothing to join to, so n marks in a chain give n - 1 segments.
    EXPECT_EQ(marks.m_segmentCount, 0);
    const int second = marks.AddMark({0, 0, 1}, Vector3::up(), 1, 1, 0.2f, first);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(marks.m_segmentCount, 1);
    const MarkPoint& start = marks.m_markPoints[0];
    const MarkPoint& end = marks.m_markPoints[1];
    // Lifted by the ground offset; edges half the width to each side, the chain's first mark included.
    EXPECT_NEAR(end.pos.y, 0.02f, 1e-6f);
    EXPECT_NEAR((end.posl - end.posr).magnitude(), 0.2f, 1e-5f);
    EXPECT_NEAR((start.posl - start.posr).magnitude(), 0.2f, 1e-5f);
    EXPECT_NEAR(end.posl.x, -0.1f, 1e-5f) << "left of a mark running forward";
    // Each segment owns four vertices, starting at 4 x slot: offset 0 is the left edge of its
    // start, offset 3 the right edge of its end.
    EXPECT_EQ(marks.mesh.vertices[0], start.posl);
    EXPECT_EQ(marks.mesh.vertices[3], end.posr);
    // The new end stays clear until the chain goes on.
    EXPECT_FLOAT_EQ(marks.m_values[0].y, 0.0f);
    marks.AddMark({0, 0, 2}, Vector3::up(), 1, 1, 0.2f, second);
    EXPECT_FLOAT_EQ(marks.m_values[0].y, 1.0f);
}

TEST_F(MarksTest, MarksCloserThanTheMinimumDistanceMakeOneMark)
{
    WarmUp(marks);
    const int first = marks.AddMark({0, 0, 0}, Vector3::up(), 1, 1, 0.2f, -1);
    EXPECT_EQ(marks.AddMark({0, 0, 0.05f}, Vector3::up(), 1, 1, 0.2f, first), first);
    EXPECT_EQ(marks.m_markCount, 1);
    // Far enough from the first mark this time, and the index is 1 because the merged call used
    // none up.
    EXPECT_EQ(marks.AddMark({0, 0, 0.15f}, Vector3::up(), 1, 1, 0.2f, first), 1);
}

TEST_F(MarksTest, IntensityFollowsTheModeAndNothingIsLaidWithoutIt)
{
    WarmUp(marks);
    // A negative intensity in the table stands for "no mark expected". Pressure 1 with skid 0.5
    // gives 0.5, and with skid 0 gives nothing at all.
    struct Case { TireMarksRenderer::Mode mode; float pressure; float skid; float intensity; };
    const Case cases[] = {{TireMarksRenderer::Mode::PressureAndSkid, 1.0f, 0.5f, 0.5f},
                          {TireMarksRenderer::Mode::PressureAndSkid, 1.0f, 0.0f, -1.0f},
                          {TireMarksRenderer::Mode::PressureOnly, 0.5f, 0.0f, 0.5f},
                          {TireMarksRenderer::Mode::AlwaysLeaveMark, 0.0f, 0.0f, 1.0f}};
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        marks.mode = c.mode;
        const int index = marks.AddMark({0, 0, z += 1.0f}, Vector3::up(), c.pressure, c.skid, 0.2f, -1);
        if (c.intensity < 0.0f) {
            EXPECT_EQ(index, -1);
            continue;
        }
        ASSERT_GE(index, 0);
        // The index keeps counting past the array size, so it is wrapped to find the slot.
        EXPECT_NEAR(marks.m_markPoints[static_cast<std::size_t>(index % marks.m_markArraySize)].intensity, c.intensity, 1e-3f);
    }
}

TEST_F(MarksTest, TheRingOverwritesTheOldestAndFadesThem)
{
    WarmUp(marks);
    const int last = Chain(marks, 40, 1.0f);
    EXPECT_EQ(last, 39);
    EXPECT_EQ(marks.m_segmentCount, 39);
    // 40 marks make 39 segments; the last is number 38, in slot 38 % 16 = 6. Its end edge begins
    // at vertex 4 x 6 + 2 = 26 and lies at z = 39.
    const int newest = (marks.m_segmentCount - 1) % marks.maxMarks;
    EXPECT_NEAR(marks.mesh.vertices[static_cast<std::size_t>(4 * newest + 2)].z, 39.0f, 1e-4f);
    engine.frames(1);
    // Half the ring fades: the oldest slot is clear, the newest keeps its alpha.
    const int oldest = marks.m_segmentCount % marks.maxMarks;
    EXPECT_FLOAT_EQ(marks.mesh.colors[static_cast<std::size_t>(4 * oldest)].w, 0.0f);
    // The oldest is slot 39 % 16 = 7 and the next oldest slot 8. The fade spans 16 / 2 = 8
    // segments, so slot 8 is one step up from clear, at 1/8.
    const int older = (marks.m_segmentCount + 1) % marks.maxMarks;
    EXPECT_NEAR(marks.mesh.colors[static_cast<std::size_t>(4 * older)].w, 1.0f / 8.0f, 1e-5f);
    // (6 + 15) % 16 = 5 is the slot filled just before the newest, well outside the fading half.
    EXPECT_FLOAT_EQ(marks.mesh.colors[static_cast<std::size_t>(4 * ((newest + 15) % 16))].w, 1.0f);
    EXPECT_GT(marks.mesh.uploads, 0u);
    EXPECT_NEAR(marks.mesh.bounds.max().z, 39.0f + 0.0f, 1e-3f);
}

TEST_F(MarksTest, AProfileChangeClearsSetsTheBudgetAndDropsTenMoreMarks)
{
    WarmUp(marks);
    Chain(marks, 5, 1.0f);
    marks.UpdateValues(12, 0.1f);
    EXPECT_FALSE(marks.mesh.visible);
    EXPECT_EQ(marks.m_markCount, 0);
    // 4 x 12 = 48.
    EXPECT_EQ(marks.MAX_MARKS_TO_CLEAR, 48);
    EXPECT_EQ(marks.m_segmentArraySize, 12);
    WarmUp(marks);
    Chain(marks, 5, 1.0f);
    EXPECT_EQ(marks.m_markCount, 5);
    // 4 x maxMarks wheel marks laid elsewhere (each one raises NewMarkAdded) clear this surface.
    for (int i = 0; i < 47; ++i) VehicleTireEffects::NewMarkAdded.Raise();
    EXPECT_EQ(marks.m_markCount, 5);
    // The 48th raise. The five marks laid above did not count towards the budget, or the surface
    // would have cleared during the first 47.
    VehicleTireEffects::NewMarkAdded.Raise();
    EXPECT_EQ(marks.m_markCount, 0);
    EXPECT_FALSE(marks.mesh.visible);
}

TEST_F(MarksTest, WithoutABudgetTheMarksNeverClearThemselves)
{
    WarmUp(marks);
    Chain(marks, 5, 1.0f);
    // Far beyond 4 x 16 = 64, the budget this ring size would have; it is only set by
    // UpdateValues, which is not called here.
    for (int i = 0; i < 5000; ++i) VehicleTireEffects::NewMarkAdded.Raise();
    EXPECT_EQ(marks.m_markCount, 5);
}

TEST_F(MarksTest, BoundsHoldTheMarksOfTheRingAsItWrapsAroundFrameByFrame)
{
    // A ring of 100 segments: a chain far out, then a chain near the origin laid a few marks a frame until it
    // has overwritten the first; every frame the bounds are exactly those of the vertices in use.
    TireMarksRenderer& ring = Make(100);
    WarmUp(ring);
    const auto expectExact = [&ring](int frame) {
        // Until the ring is full only the first segmentCount slots hold marks, so the unused tail
        // is left out.
        const auto used = static_cast<std::size_t>(4 * std::min(ring.m_segmentCount, ring.maxMarks));
        Vector3 low = ring.mesh.vertices[0], high = ring.mesh.vertices[0];
        for (std::size_t i = 1; i < used; ++i) {
            low = Vector3::Min(low, ring.mesh.vertices[i]);
            high = Vector3::Max(high, ring.mesh.vertices[i]);
        }
        EXPECT_TRUE(ring.mesh.bounds.min().Equals(low)) << "frame " << frame << ": " << ring.mesh.bounds.min().ToString(3);
        EXPECT_TRUE(ring.mesh.bounds.max().Equals(high)) << "frame " << frame << ": " << ring.mesh.bounds.max().ToString(3);
    };
    Chain(ring, 60, 1.0f, 500.0f);
    engine.frames(1);
    expectExact(0);
    int last = -1;
    for (int frame = 1; frame <= 30; ++frame) {
        // Seven marks at 0.5 cover 3.5, the step between frames, so the chain runs on evenly.
        // After frame 15 it has 104 segments, enough to overwrite the 59 far ones, and the bounds
        // have to shrink, not just grow.
        last = Chain(ring, 7, 0.5f, 3.5f * static_cast<float>(frame), last);
        engine.frames(1);
        expectExact(frame);
    }
    EXPECT_LT(ring.mesh.bounds.max().z, 200.0f) << "the far chain is overwritten";
}

// Two chains laid into one ring, a few marks a frame, round the ring twice: after every frame the renderer's mesh
// holds exactly the working arrays, and once built it took only runs of rewritten vertices, never the whole mesh.
TEST_F(MarksTest, TheRenderMeshTakesOnlyTheRewrittenSegmentsAndStaysTheArrays)
{
    TireMarksRenderer& ring = Make(40);
    WarmUp(ring);
    // Taken once before any mark is laid, so each later comparison is against this same mesh
    // object.
    const std::shared_ptr<Mesh> shown = ring.GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(shown);
    const auto expectSame = [&ring, &shown](int frame) {
        // A failed ASSERT here leaves only the lambda; the frame loop goes on.
        ASSERT_EQ(shown->vertices(), ring.mesh.vertices) << "frame " << frame;
        EXPECT_EQ(shown->normals(), ring.mesh.normals) << "frame " << frame;
        EXPECT_EQ(shown->tangents(), ring.mesh.tangents) << "frame " << frame;
        EXPECT_EQ(shown->uv(), ring.mesh.uv) << "frame " << frame;
        EXPECT_EQ(shown->triangles(), ring.mesh.triangles) << "frame " << frame;
        ASSERT_EQ(shown->colors().size(), ring.mesh.colors.size());
        for (std::size_t i = 0; i < ring.mesh.colors.size(); ++i) {
            const Vector4& c = ring.mesh.colors[i];
            ASSERT_EQ(shown->colors()[i], Color(c.x, c.y, c.z, c.w)) << "frame " << frame << ", vertex " << i;
        }
    };
    int left = -1, right = -1;
    std::uint64_t before = shown->version();
    std::vector<MeshVertexRange> runs;
    for (int frame = 0; frame < 40; ++frame) {
        const float z = 2.0f * static_cast<float>(frame);
        left = Chain(ring, 2, 1.0f, z, left);
        right = ring.AddMark({3, 0, z + 0.5f}, Vector3::up(), 1, 0.5f + 0.01f * static_cast<float>(frame), 0.2f, right);
        engine.frames(1);
        expectSame(frame);
        if (frame == 0) {
            // The first frame may take the whole mesh, so it only sets the version to compare
            // from.
            before = shown->version();
            continue;
        }
        ASSERT_TRUE(shown->RewrittenSince(before, runs)) << "frame " << frame << " took the whole mesh";
        int rewritten = 0;
        for (const MeshVertexRange& run : runs) rewritten += run.end - run.first;
        EXPECT_LT(rewritten, shown->vertexCount()) << "frame " << frame;
        // Moved on each frame, so the runs cover one frame's rewriting and not the sum since the
        // start.
        before = shown->version();
    }
    // The left chain has 80 marks and the right 40, giving 79 + 39 = 118 segments against 2 x 40 =
    // 80.
    EXPECT_GT(ring.m_segmentCount, 2 * ring.maxMarks) << "the ring went round twice";
}
