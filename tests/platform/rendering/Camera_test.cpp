/*
 * Checks how cameras turn a scene into pictures: their order, culling, image effects, hooks, point
 * conversions, and the boxes and visibility of renderers. A test builds a scene through
 * RenderFixture, runs frames on its harness, and inspects the views and operations the backend
 * recorded or the pixels of a target texture. Probe components add a line to a shared journal when
 * a hook runs, so the order of the lines is the order of the hooks. The records describe the last
 * frame, so a frame has to run between a change and the check that looks for it there.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"

namespace {

// Points at the running fixture's lines and is null outside a test. HookProbe writes through it
// unchecked, so a probe needs a JournalFixture that is set up.
std::vector<std::string>* journal = nullptr;

// Notes its object's post-render and visibility hooks.
class HookProbe : public Component {
protected:
    void OnPostRender() override { journal->push_back(name() + ".PostRender"); }
    void OnBecameVisible() override { journal->push_back(name() + ".Visible"); }
    void OnBecameInvisible() override { journal->push_back(name() + ".Invisible"); }
};

// As HookProbe, and turns a renderer off when its own object goes out of view.
class SwitchOffProbe : public HookProbe {
public:
    Renderer* target = nullptr;

protected:
    void OnBecameInvisible() override
    {
        HookProbe::OnBecameInvisible();
        if (target) target->SetEnabled(false);
    }
};

// An image effect that replaces the picture with a solid colour.
class PaintEffect : public Component {
public:
    explicit PaintEffect(Color color) : paint(Texture2D::Solid(color)) {}

protected:
    // The source is not read, so whatever follows in the chain sees only the paint colour.
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override
    {
        (void)source;
        if (journal) journal->push_back(name() + ".RenderImage");
        RenderWorld::Of(engine())->Blit(*paint, &destination);
    }

private:
    std::shared_ptr<Texture2D> paint;
};

// An image effect that passes the picture on unchanged.
class CopyEffect : public Component {
protected:
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override
    {
        RenderWorld::Of(engine())->Blit(source, &destination);
    }
};

// A script on the camera that is no effect: it writes nothing in the image hook.
class CameraScript : public Component {};

// Draws a fade quad after its camera.
class FadeOverlay : public Component {
public:
    // Must be set before the first frame, since OnPostRender dereferences it.
    std::shared_ptr<Material> fade;

protected:
    void OnPostRender() override { RenderWorld::Of(engine())->DrawFullScreenQuad(*fade); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// TearDown clears the pointer before destruction starts. lines is a member and is destroyed before
// the RenderFixture base, so the pointer would otherwise dangle while the scene is taken down.
struct JournalFixture : ::testing::Test, RenderFixture {
    std::vector<std::string> lines;
    void SetUp() override { journal = &lines; }
    void TearDown() override { journal = nullptr; }
};

// Reads one pixel back through a 1 x 1 texture; for an 8 x 8 target it is the one at (4, 4). Ends
// with no active render texture, whatever was active before.
Color32 CentrePixel(RenderWorld& world, const std::shared_ptr<RenderTexture>& target)
{
    Texture2D read(1, 1);
    world.SetActiveRenderTexture(target);
    world.ReadPixels(read, Rect(target->width() / 2.0f, target->height() / 2.0f, 1.0f, 1.0f), 0, 0);
    world.SetActiveRenderTexture(nullptr);
    return read.GetPixel32(0, 0);
}

}  // namespace

using CameraPass = JournalFixture;

// Front is created first but has depth 5 and comes last, while Back has -1 and comes first. The
// two cameras left at the default depth stay in the order they were made.
TEST_F(CameraPass, CamerasDrawInDepthOrderEachFollowedByItsHooks)
{
    Camera& front = AddCamera("Front");
    front.SetDepth(5.0f);
    Camera& back = AddCamera("Back");
    back.SetDepth(-1.0f);
    Camera& middle = AddCamera("Middle");
    Camera& sameDepth = AddCamera("SameDepth");   // ties keep the order cameras were enabled in
    (void)middle;
    (void)sameDepth;
    front.gameObject().AddComponent<HookProbe>();
    back.gameObject().AddComponent<HookProbe>();
    middle.gameObject().AddComponent<HookProbe>();
    middle.gameObject().AddComponent<PaintEffect>(Color::white());

    harness.frames(1);

    std::vector<std::string> order;
    for (const RecordedView& view : backend->lastFrame().views) order.push_back(view.cameraName);
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "Middle", "SameDepth", "Front"}));
    // SameDepth has no probe and leaves no line. Middle has both a probe and an effect, which
    // shows that PostRender comes before the image hook.
    EXPECT_EQ(lines, (std::vector<std::string>{"Back.PostRender", "Middle.PostRender", "Middle.RenderImage",
                                               "Front.PostRender"}));
}

TEST_F(CameraPass, ImageEffectsChainFromThePictureToTheTarget)
{
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    struct Case {
        const char* name;
        std::vector<int> effects;   // 0 script, 1 paint green, 2 copy, 3 paint blue
        Color32 expected;
    };
    // For {1, 0, 3} the camera clears to red, the first paint makes the picture green, the script
    // writes nothing so green is kept, and the last paint leaves blue. In {1, 2} the copy must be
    // handed the green picture and not the camera's red one.
    const Case cases[] = {
        {"no effect: the camera's own clear", {}, red},
        {"a script writes nothing and is skipped", {0}, red},
        {"copy keeps the picture", {2}, red},
        {"paint replaces it", {1}, green},
        {"later effects see earlier ones", {1, 2}, green},
        {"the last writer wins", {1, 0, 3}, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a scene of its own, so cameras and effects of earlier cases do not pile
        // up; the fixture's own scene stays empty.
        RenderFixture scene;
        Camera& camera = scene.AddCamera("Camera");
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
        auto target = std::make_shared<RenderTexture>(8, 8, 24);
        camera.SetTargetTexture(target);
        for (int effect : c.effects) {
            if (effect == 0) camera.gameObject().AddComponent<CameraScript>();
            if (effect == 1) camera.gameObject().AddComponent<PaintEffect>(Color{0.0f, 1.0f, 0.0f, 1.0f});
            if (effect == 2) camera.gameObject().AddComponent<CopyEffect>();
            if (effect == 3) camera.gameObject().AddComponent<PaintEffect>(Color{0.0f, 0.0f, 1.0f, 1.0f});
        }
        scene.harness.frames(1);
        EXPECT_TRUE(SameColor32(CentrePixel(*scene.world, target), c.expected));
    }
}

TEST_F(CameraPass, PostRenderQuadLandsInThePictureThatEndsOnTheTarget)
{
    Camera& camera = AddCamera("Camera");
    auto target = std::make_shared<RenderTexture>(4, 4, 0);
    target->SetName("Thumb");
    camera.SetTargetTexture(target);
    auto fade = NewMaterial("Fade");
    camera.gameObject().AddComponent<FadeOverlay>().fade = fade;

    harness.frames(1);

    // The overlay script could be an image effect, so the camera draws into a picture of its own first.
    const auto& operations = backend->lastFrame().operations;
    ASSERT_EQ(operations.size(), 2u);
    // The test does not fix the picture's name, so it cuts the name out of the first entry by
    // dropping the 13 characters of the prefix. The next check proves that the prefix was really
    // there, and the blit must then name the same picture as its source.
    const std::string picture = operations[0].substr(std::string("quad Fade -> ").size());
    EXPECT_EQ(operations[0], "quad Fade -> " + picture);
    EXPECT_EQ(operations[1], "blit " + picture + " -> Thumb");
}

TEST_F(CameraPass, CullingByEnabledLayerMaskAndFrustum)
{
    struct Case {
        const char* name;
        Vector3 position;
        int layer;
        std::uint32_t mask;
        bool rendererEnabled;
        bool drawn;
    };
    // Each later row departs from the first in its position, its layer and mask, or its enabled
    // flag. On layer 8 the cube is hidden by a mask of all layers but 8 and drawn by a mask of
    // layer 8 alone.
    const Case cases[] = {
        {"in front", {0, 0, 5}, 0, ~0u, true, true},
        {"behind the camera", {0, 0, -20}, 0, ~0u, true, false},
        {"far off to the side", {200, 0, 5}, 0, ~0u, true, false},
        {"beyond the far plane", {0, 0, 2000}, 0, ~0u, true, false},
        {"layer not in the mask", {0, 0, 5}, 8, ~LayerBit(8), true, false},
        {"layer in the mask", {0, 0, 5}, 8, LayerBit(8), true, true},
        {"mask 0 draws nothing", {0, 0, 5}, 0, 0u, true, false},
        {"renderer disabled", {0, 0, 5}, 0, ~0u, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFixture scene;
        Camera& camera = scene.AddCamera("Camera");
        camera.SetCullingMask(c.mask);
        MeshRenderer& cube = scene.AddCube("Cube", c.position, scene.NewMaterial("Grey"));
        cube.gameObject().SetLayer(c.layer);
        cube.SetEnabled(c.rendererEnabled);
        scene.harness.frames(1);
        // A camera with nothing to draw must still record a view, so an empty draw list means that
        // the cube was culled and not that the camera did not run.
        ASSERT_NE(scene.ViewOf("Camera"), nullptr);
        EXPECT_EQ(scene.ViewOf("Camera")->draws.size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(cube.isVisible(), c.drawn);
    }
}

TEST_F(CameraPass, VisibilityHooksFireOnChangeOnly)
{
    AddCamera("Camera");
    MeshRenderer& cube = AddCube("Cube", {0, 0, 5}, NewMaterial("Grey"));
    cube.gameObject().AddComponent<HookProbe>();

    // Three frames in view must give one line, not three, and the same holds for the three frames
    // out of view below.
    harness.frames(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"Cube.Visible"}));
    cube.transform().SetPosition({0, 0, -50});
    harness.frames(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"Cube.Visible", "Cube.Invisible"}));
}

// Hooks come in the renderers' order; a renderer that a hook turns off hears nothing that frame (it was seen
// and is no longer drawn) and is heard of again once it is back in view.
TEST_F(CameraPass, VisibilityHooksFollowTheRenderersOrderAndSkipOneTurnedOffByAnEarlierHook)
{
    AddCamera("Camera");
    MeshRenderer& first = AddCube("First", {0, 0, 5}, NewMaterial("Grey"));
    MeshRenderer& second = AddCube("Second", {1, 0, 5}, NewMaterial("Grey"));
    MeshRenderer& third = AddCube("Third", {-1, 0, 5}, NewMaterial("Grey"));
    first.gameObject().AddComponent<SwitchOffProbe>().target = &third;
    second.gameObject().AddComponent<HookProbe>();
    third.gameObject().AddComponent<HookProbe>();

    harness.frames(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"First.Visible", "Second.Visible", "Third.Visible"}));
    lines.clear();
    // Third stays in view, but First's hook disables it before its turn comes. It therefore gets
    // no line at all, and yet isVisible reads false.
    first.transform().SetPosition({0, 0, -50});
    second.transform().SetPosition({1, 0, -50});
    harness.frames(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"First.Invisible", "Second.Invisible"}));
    EXPECT_FALSE(third.isVisible());
    lines.clear();
    // Third is back on and Second back in view, while First stays away at z = -50, so two lines
    // come, again in the renderers' order.
    third.SetEnabled(true);
    second.transform().SetPosition({1, 0, 5});
    harness.frames(2);
    EXPECT_EQ(lines, (std::vector<std::string>{"Second.Visible", "Third.Visible"}));
}

// Headless, with nobody looking at the screen: its cameras only cull (visibility and hooks as ever), a camera
// with a target texture draws its picture, and a frame with a screen capture asked is drawn in full.
TEST_F(CameraPass, AnUnwatchedScreenIsOnlyCulledWhilePicturesAndCapturedFramesDraw)
{
    world->SetScreenWatched(false);
    AddCamera("Screen");
    Camera& offscreen = AddCamera("Offscreen");
    offscreen.SetTargetTexture(std::make_shared<RenderTexture>(32, 32));
    offscreen.SetCullingMask(~LayerBit(8));   // sees everything but the cube
    MeshRenderer& cube = AddCube("Cube", {0, 0, 5}, NewMaterial("Grey"));
    // Offscreen leaves this layer out, so the cube's visibility and its hooks can come only from
    // the screen camera.
    cube.gameObject().SetLayer(8);
    cube.gameObject().AddComponent<HookProbe>();

    harness.frames(2);
    // A camera that only culls records no view, which is how the test tells culling from drawing.
    EXPECT_EQ(ViewOf("Screen"), nullptr);
    ASSERT_NE(ViewOf("Offscreen"), nullptr);
    EXPECT_TRUE(ViewOf("Offscreen")->draws.empty());
    EXPECT_TRUE(cube.isVisible());   // seen by the screen camera, which drew nothing
    EXPECT_EQ(lines, (std::vector<std::string>{"Cube.Visible"}));
    cube.transform().SetPosition({0, 0, -50});
    harness.frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Cube.Visible", "Cube.Invisible"}));

    cube.transform().SetPosition({0, 0, 5});
    bool captured = false;
    // The capture is asked for before the frame and answered by the time it ends. The callback
    // writes to a local, so that frame has to run inside this test.
    world->CaptureScreen([&captured](std::shared_ptr<Texture2D>) { captured = true; });
    harness.frames(1);
    EXPECT_TRUE(captured);
    ASSERT_NE(ViewOf("Screen"), nullptr);
    EXPECT_EQ(ViewOf("Screen")->draws.size(), 1u);
    // The request covers one frame; the next one is back to culling alone.
    harness.frames(1);
    EXPECT_EQ(ViewOf("Screen"), nullptr);
}

// Seen from the origin the walls are 20 and 40 away, the glass 30 and 10. Opaque objects go first,
// nearest first, so that depth can reject what they hide. Transparent ones follow, farthest first,
// because blending needs what lies behind to be drawn already.
TEST_F(CameraPass, OpaqueDrawsFrontToBackTransparentBackToFront)
{
    AddCamera("Camera", {0, 0, 0});
    auto glass = std::make_shared<Material>(world->shaders().Find("Unlit/Transparent"));
    AddCube("FarGlass", {0, 0, 30}, glass);
    AddCube("NearGlass", {0, 0, 10}, glass);
    AddCube("FarWall", {0, 0, 40}, NewMaterial("Wall"));
    AddCube("NearWall", {0, 0, 20}, NewMaterial("Wall"));

    harness.frames(1);

    std::vector<std::string> order;
    for (const RecordedDraw& draw : ViewOf("Camera")->draws) order.push_back(draw.objectName);
    EXPECT_EQ(order, (std::vector<std::string>{"NearWall", "FarWall", "FarGlass", "NearGlass"}));
}

TEST_F(CameraPass, ReplacementShaderKeepsOnlyMatchingTags)
{
    Camera& camera = AddCamera("Camera", {0, 0, 0});
    AddCube("Solid", {0, 0, 10}, NewMaterial("Solid"));
    AddCube("Glass", {0, 0, 12}, std::make_shared<Material>(world->shaders().Find("Unlit/Transparent")));
    auto replacement = std::make_shared<Shader>("Test/OnlyOpaque");
    replacement->SetTag("RenderType", "Opaque");

    // With a tag name given, an object is drawn only if its own shader has the same value for that
    // tag as the replacement. Glass has no matching value and drops out.
    camera.SetReplacementShader(replacement, "RenderType");
    harness.frames(1);
    ASSERT_EQ(ViewOf("Camera")->draws.size(), 1u);
    EXPECT_EQ(ViewOf("Camera")->draws[0].objectName, "Solid");
    EXPECT_EQ(ViewOf("Camera")->draws[0].shaderName, "Test/OnlyOpaque");

    camera.SetReplacementShader(replacement, "");
    harness.frames(1);
    EXPECT_EQ(ViewOf("Camera")->draws.size(), 2u);

    camera.ResetReplacementShader();
    harness.frames(1);
    EXPECT_EQ(ViewOf("Camera")->draws[0].shaderName, "Standard");
}

TEST_F(CameraPass, PointConversions)
{
    Camera& camera = AddCamera("Camera", {0, 0, 0});
    // The expected pixels belong to a 60 degree vertical field of view on a 1920 x 1080 screen. At
    // distance 10 the half height is 10 * tan(30 degrees) = 5.77 and the half width 5.77 * 16 / 9
    // = 10.26. Half of that to the right lands at x = 960 + 480 = 1440.
    const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    const float right = top * 1920.0f / 1080.0f;
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    const Case perspective[] = {
        {{0, 0, 10}, {960, 540, 10}},
        {{0, top, 10}, {960, 1080, 10}},
        {{-right, -top, 10}, {0, 0, 10}},
        {{right / 2, 0, 10}, {1440, 540, 10}},
    };
    for (const Case& c : perspective) {
        SCOPED_TRACE(c.world.ToString());
        // Checked in both directions; z carries the distance in front of the camera, without which
        // a pixel would stand for a whole ray and not for one point.
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
    }
    const Ray centre = camera.ScreenPointToRay({960, 540, 0});
    EXPECT_EQ(centre.direction, Vector3::forward());

    camera.SetOrthographic(true);
    // The size is half the height, so 5 up is the top edge and 5 * 16 / 9 = 8.89 across is the
    // right edge. Rays are parallel in this mode, which is why even the corner pixel looks
    // straight ahead.
    camera.SetOrthographicSize(5.0f);
    ExpectNear(camera.WorldToScreenPoint({5.0f * 1920.0f / 1080.0f, 5.0f, 3.0f}), {1920, 1080, 3});
    EXPECT_EQ(camera.ScreenPointToRay({0, 0, 0}).direction, Vector3::forward());

    camera.SetOrthographic(false);
    // The view now covers x from 960 to 1920, so its middle is 1440, and the aspect follows the
    // view: 960 / 1080 = 0.89. An aspect set by hand then takes its place.
    camera.SetRect({0.5f, 0.0f, 0.5f, 1.0f});   // right half of the screen
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {1440, 540, 10});
    EXPECT_FLOAT_EQ(camera.aspect(), 960.0f / 1080.0f);
    camera.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

// No frame is run, so tags and enabling must take effect at once. Disabling Tagged removes it from
// the main camera search and from the list, which leaves two of the three.
TEST_F(CameraPass, MainCameraIsTheFirstEnabledTaggedOne)
{
    Camera& plain = AddCamera("Plain");
    Camera& tagged = AddCamera("Tagged");
    Camera& later = AddCamera("Later");
    (void)plain;
    tagged.gameObject().SetTag("MainCamera");
    later.gameObject().SetTag("MainCamera");
    EXPECT_EQ(world->mainCamera(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(world->mainCamera(), &later);
    EXPECT_EQ(world->allCameras().size(), 2u);
}

// A renderer keeps its world box between frames; every change that moves what it draws must show in it.
TEST_F(CameraPass, RendererBoundsFollowEveryMoveOfTheObjectItsParentsAndItsMesh)
{
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&, GameObject& parent)> change;
        Vector3 centre;
        Vector3 size;
    };
    // The cube starts as a unit box at (1, 0, 0) under a parent at the origin. Scaling the parent
    // by 2 moves the centre to (2, 0, 0) and doubles the size; turning it 90 degrees about y
    // carries (1, 0, 0) to (0, 0, -1). With its filter gone the renderer has a box of size 0 at
    // the object's position.
    const Case cases[] = {
        {"the object moves", [](MeshRenderer& r, GameObject&) { r.transform().SetLocalPosition({5, 0, 0}); },
         {5, 0, 0}, {1, 1, 1}},
        {"the parent moves", [](MeshRenderer&, GameObject& p) { p.transform().SetPosition({0, 3, 0}); },
         {1, 3, 0}, {1, 1, 1}},
        {"the parent scales", [](MeshRenderer&, GameObject& p) { p.transform().SetLocalScale({2, 2, 2}); },
         {2, 0, 0}, {2, 2, 2}},
        {"the parent turns", [](MeshRenderer&, GameObject& p) { p.transform().SetRotation(Quaternion::Euler(0, 90, 0)); },
         {0, 0, -1}, {1, 1, 1}},
        {"the object leaves its parent keeping its local place",
         [](MeshRenderer& r, GameObject&) { r.transform().SetParent(nullptr, false); }, {1, 0, 0}, {1, 1, 1}},
        {"the mesh is stretched in place",
         [](MeshRenderer& r, GameObject&) {
             const std::shared_ptr<Mesh> mesh = r.GetComponent<MeshFilter>()->mesh();
             std::vector<Vector3> vertices = mesh->vertices();
             // Corners at x = -0.5 and 0.5 go to -2 and 2, hence the width of 4. Only the mesh
             // itself is edited, so neither the transform nor the filter tells the renderer that
             // its box is out of date.
             for (Vector3& v : vertices) v.x *= 4.0f;
             mesh->SetVertices(vertices);
             mesh->RecalculateBounds();
         },
         {1, 0, 0}, {4, 1, 1}},
        {"the filter gets another mesh",
         [](MeshRenderer& r, GameObject&) {
             r.GetComponent<MeshFilter>()->SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Plane));
         },
         {1, 0, 0}, {10, 0, 10}},
        {"the filter is destroyed",
         [](MeshRenderer& r, GameObject&) { r.engine().DestroyImmediate(*r.GetComponent<MeshFilter>()); },
         {1, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFixture scene;
        scene.AddCamera("Camera");
        GameObject& parent = scene.engine().CreateGameObject("Parent");
        MeshRenderer& cube = scene.AddCube("Cube", {1, 0, 0}, scene.NewMaterial("Grey"));
        cube.transform().SetParent(&parent.transform());
        // A frame and a read of the bounds come before the change so that a box is already kept.
        // Otherwise the change would go into the first computation, and a stale box would pass
        // unnoticed.
        scene.harness.frames(1);
        EXPECT_EQ(cube.bounds().center, Vector3(1, 0, 0));
        c.change(cube, parent);
        scene.harness.frames(1);
        ExpectNear(cube.bounds().center, c.centre);
        ExpectNear(cube.bounds().size(), c.size);
    }
}

// A mesh filter added after the renderer first looked for one is found.
TEST_F(CameraPass, AMeshFilterAddedLaterIsDrawn)
{
    AddCamera("Camera");
    GameObject& object = engine().CreateGameObject("Late");
    object.transform().SetPosition({0, 0, 5});
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(NewMaterial("Grey"));
    // Lets the renderer look for a filter and find none. If it remembered that miss, the count
    // would still be 0 after the filter is added.
    harness.frames(1);
    EXPECT_EQ(ViewOf("Camera")->draws.size(), 0u);
    object.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
    harness.frames(1);
    EXPECT_EQ(ViewOf("Camera")->draws.size(), 1u);
    ExpectNear(renderer.bounds().size(), {1, 1, 1});
}

// A camera that only culls marks as seen exactly what a drawing camera draws.
TEST_F(CameraPass, OnlyCullingSeesWhatDrawingWouldDraw)
{
    struct Case {
        const char* name;
        std::function<void(RenderFixture&, MeshRenderer&)> setUp;
        bool seen;
    };
    // A renderer needs a mesh and at least one material that is not null: {nullptr, Grey} is seen,
    // while {nullptr} and {} are not.
    const Case cases[] = {
        {"a cube with a material", [](RenderFixture&, MeshRenderer&) {}, true},
        {"no material", [](RenderFixture&, MeshRenderer& r) { r.SetSharedMaterials({}); }, false},
        {"only an empty slot", [](RenderFixture&, MeshRenderer& r) { r.SetSharedMaterials({nullptr}); }, false},
        {"an empty slot before a material",
         [](RenderFixture& s, MeshRenderer& r) { r.SetSharedMaterials({nullptr, s.NewMaterial("Grey")}); }, true},
        {"no mesh", [](RenderFixture&, MeshRenderer& r) { r.GetComponent<MeshFilter>()->SetSharedMesh(nullptr); },
         false},
    };
    // The same expectations run with the screen drawn and with it only culled, so a difference
    // between the two paths fails one of the rounds.
    for (const bool watched : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (watched ? ", drawn" : ", only culled"));
            RenderFixture scene;
            scene.world->SetScreenWatched(watched);
            scene.AddCamera("Camera");
            MeshRenderer& cube = scene.AddCube("Cube", {0, 0, 5}, scene.NewMaterial("Grey"));
            c.setUp(scene, cube);
            scene.harness.frames(1);
            EXPECT_EQ(cube.isVisible(), c.seen);
        }
    }
}
