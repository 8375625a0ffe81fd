/*
 * Feeds skid marks and a smoke puff through the render world into a null backend, which draws
 * nothing but records what it was asked to draw. A camera looks at the spot where both appear.
 * Each change is followed by one engine frame, because the checks search the record of the last
 * frame by object name.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "content/cars/TireEffectLooks.h"
#include "platform/particles.h"
#include "platform/rendering.h"
#include "vehicle/physics/TireMarksRenderer.h"

namespace {
// Returns the first draw with this name in any view, or null if the object wasn't drawn. The
// pointer leads into the last frame's record, so look it up again after running a frame.
const RecordedDraw* DrawOf(const NullRenderBackend& backend, const std::string& objectName)
{
    for (const RecordedView& view : backend.lastFrame().views) {
        for (const RecordedDraw& draw : view.draws) {
            if (draw.objectName == objectName) return &draw;
        }
    }
    return nullptr;
}
}   // namespace

// Skid marks and smoke are drawn by the render model: the marks' ring as a dynamic mesh shown from the first
// mark until cleared, the smoke as particles.
TEST(TireEffectsDrawing, MarksAndSmokeReachTheRenderer)
{
    EngineHarness engine;
    auto made = MakeNullRenderBackend();
    // Taken before the move below hands the backend over to the render world; afterwards made is
    // empty.
    NullRenderBackend& backend = *made;
    RenderWorld::Install(engine.engine(), std::move(made));
    GameObject& eye = engine->CreateGameObject("Camera");
    // From 10 up and 10 back, looking down at 45 degrees, the view centres on the origin, where
    // the marks and the puff are placed.
    eye.transform().SetPositionAndRotation({0, 10, -10}, Quaternion::LookRotation({0, -1, 1}));
    eye.AddComponent<Camera>();

    GameObject& object = engine->CreateGameObject("Marks");
    // Stays inactive until the ring size, mode and material are set, so activation already sees
    // them.
    object.SetActive(false);
    TireMarksRenderer& marks = object.AddComponent<TireMarksRenderer>();
    marks.maxMarks = 16;
    marks.mode = TireMarksRenderer::Mode::AlwaysLeaveMark;
    marks.material = TireEffectLooks::MarksMaterial();
    object.SetActive(true);
    engine.frames(1);
    EXPECT_EQ(DrawOf(backend, "Marks"), nullptr) << "hidden until the first mark";

    // Passing -1 as the previous index leaves these ten marks unconnected.
    for (int i = 0; i < 10; ++i) marks.AddMark({0, 0, 0}, Vector3::up(), 1, 1, 0.2f, -1);
    int last = -1;
    // Each call passes on the index returned by the one before, which chains the four marks into a
    // strip of 1.5 m. That makes 14 marks, so the ring of 16 hasn't wrapped.
    for (int i = 0; i < 4; ++i) last = marks.AddMark({0, 0, 0.5f * static_cast<float>(i)}, Vector3::up(), 1, 1, 0.2f, last);
    engine.frames(1);
    const RecordedDraw* drawn = DrawOf(backend, "Marks");
    ASSERT_NE(drawn, nullptr);
    // Two triangles for each of the 16 places, 32 in all, though only 14 marks were laid: the mesh
    // keeps its full size.
    EXPECT_EQ(drawn->triangleCount, 2 * 16) << "the whole ring of quads";
    EXPECT_EQ(drawn->materialName, "TireMarks");
    const Mesh* mesh = object.GetComponent<MeshFilter>()->sharedMesh()->deviceSource();
    ASSERT_NE(mesh, nullptr);
    // Comparing the contents as well shows that the marks' data reached the drawn mesh, not just
    // its size.
    for (int v = 0; v < 12; ++v) EXPECT_EQ(mesh->vertices()[static_cast<std::size_t>(v)], marks.mesh.vertices[static_cast<std::size_t>(v)]);
    EXPECT_FLOAT_EQ(mesh->colors()[0].a, marks.mesh.colors[0].w);

    marks.Clear();
    engine.frames(1);
    EXPECT_EQ(DrawOf(backend, "Marks"), nullptr) << "hidden again once cleared";

    ParticleSystem& smoke = TireEffectLooks::Puffs(engine.engine(), "Tire Smoke");
    EmitParams puff;
    puff.position = Vector3(0, 0.2f, 0);
    // Long enough for the particle to be alive still in the frame that is checked.
    puff.startLifetime = 2.0f;
    smoke.Emit(puff, 1);
    engine.frames(1);
    const RecordedDraw* smoked = DrawOf(backend, "Tire Smoke");
    ASSERT_NE(smoked, nullptr);
    EXPECT_EQ(smoked->particleCount, 1);
}
