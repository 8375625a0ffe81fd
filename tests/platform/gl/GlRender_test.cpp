// The OpenGL backend on a private X server with Mesa's software renderer: what the render model asks for shows
// in the pixels.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "GlFixture.h"
#include "platform/mesh.h"
#include "platform/png.h"
#include "platform/texture.h"

namespace {

// The blue of 0.4 becomes 0.4 * 255 = 102 in 8 bits, so this colour and kClear32 below must change
// together. It is neither black nor a primary colour, which lets a pixel of bare background be
// told from the red, green and white objects.
const Color kClear{0.0f, 0.0f, 0.4f, 1.0f};
const Color32 kClear32{0, 0, 102, 255};

// Appends the same items whenever it is asked and keeps its own list, so a test that captures
// several pictures gets the same overlay in each. Items are appended after whatever the caller's
// list already holds.
struct FixedOverlay final : OverlaySource {
    std::vector<OverlayItem> items;
    void CollectOverlay(std::vector<OverlayItem>& out) override { out.insert(out.end(), items.begin(), items.end()); }
};

// The corners run bottom left, top left, top right, bottom right, with y growing upwards. Values
// given per corner, such as the mask coordinates further down, must follow this order or the
// picture comes out turned or mirrored.
OverlayItem Quad(Rect rect, Color color)
{
    OverlayItem item;
    item.corners[0] = {rect.xMin(), rect.yMin()};
    item.corners[1] = {rect.xMin(), rect.yMax()};
    item.corners[2] = {rect.xMax(), rect.yMax()};
    item.corners[3] = {rect.xMax(), rect.yMin()};
    item.color = color;
    return item;
}

// Pixels lie row by row from the bottom, so in a picture 160 wide (2, 118) is index 118 * 160 + 2
// = 18882. There is no range check: x and y must lie inside the image.
Color32 At(const PngImage& image, int x, int y)
{
    return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

// Counts pixels whose three channels all exceed 200, which takes in white but leaves out pure red
// or green. The upper edges are exclusive: {4, 4, 110, 30} covers x 4 to 113 and y 4 to 33. The
// rectangle must lie inside the image, because At does not check.
int BrightPixels(const PngImage& image, Rect rect)
{
    int count = 0;
    for (int y = static_cast<int>(rect.yMin()); y < static_cast<int>(rect.yMax()); ++y) {
        for (int x = static_cast<int>(rect.xMin()); x < static_cast<int>(rect.xMax()); ++x) {
            const Color32 c = At(image, x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++count;
        }
    }
    return count;
}

// Fades its camera's picture after the camera has drawn, as the game's fade component does.
class FadeProbe final : public Component {
public:
    // Must be set before the camera first renders, since OnPostRender dereferences it without a
    // test. The fade test sets it in the same statement that adds the component.
    std::shared_ptr<Material> material;

protected:
    void OnPostRender() override { RenderWorld::Of(gameObject().engine())->DrawFullScreenQuad(*material); }
};

}  // namespace

TEST(GlRender, CubeBeforeAClearAndAnOverlayOfImageAndTextReachThePng)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", kClear);
    gl.AddCube({0, 0, 0}, gl.NewMaterial("Unlit/Color", Color::red()));
    FixedOverlay overlay;
    const Rect image{120, 90, 30, 20};
    const Rect label{4, 4, 110, 30};
    overlay.items.push_back(Quad(image, Color::green()));
    OverlayItem text = Quad(label, Color::white());
    text.text = "Torvane 42";
    text.fontSize = 20;
    text.alignment = 3;   // middle left
    overlay.items.push_back(text);
    gl.world->SetOverlaySource(&overlay);

    const auto shot = gl.Capture();
    ASSERT_TRUE(shot);
    // The picture goes through a file and back, so writer and reader are tested along with the
    // drawing, and the pixel checks below read the decoded file rather than the capture.
    const std::string path = gl.harness.dataDir() + "/scene.png";
    ASSERT_EQ(WritePng(path, shot->width(), shot->height(), shot->GetPixels32()), "");
    const PngImage png = ReadPng(path);
    ASSERT_EQ(png.error, "");
    ASSERT_EQ(png.width, 160);
    ASSERT_EQ(png.height, 120);
    // The centre of the 160 x 120 picture, where the cube at the origin appears. The next checks
    // take two corners outside the cube and the overlay items, then a point inside the green
    // rectangle, which spans x 120 to 149 and y 90 to 109.
    EXPECT_TRUE(Near(At(png, 80, 60), {255, 0, 0, 255})) << At(png, 80, 60).ToString();
    EXPECT_TRUE(Near(At(png, 2, 118), kClear32)) << At(png, 2, 118).ToString();
    EXPECT_TRUE(Near(At(png, 158, 2), kClear32));
    EXPECT_TRUE(Near(At(png, 135, 100), {0, 255, 0, 255})) << At(png, 135, 100).ToString();
    // A loose lower bound: the label covers 110 * 30 = 3300 pixels, and the glyphs' exact shapes
    // and soft edges are left open. It only has to be clear that text was drawn.
    EXPECT_GT(BrightPixels(png, label), 30);
    // This region also takes in part of the red cube, which does not count as bright because its
    // green and blue are 0.
    EXPECT_EQ(BrightPixels(png, {0, 40, 110, 40}), 0);   // above the label: no glyph strays there
    EXPECT_EQ(gl.world->lastFrameStats().overlayItems, 2);
}

TEST(GlRender, RenderTextureReadBackReturnsWhatWasDrawn)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    Camera& camera = gl.AddCamera("Camera", kClear);
    auto target = std::make_shared<RenderTexture>(64, 48, 24);
    camera.SetTargetTexture(target);
    gl.AddCube({0, 0, 0}, gl.NewMaterial("Unlit/Color", Color(0, 1, 1, 1)));
    // With a target texture set, the camera's picture goes into the texture, so one plain frame is
    // enough and the pixels are read from the target instead of from a capture.
    gl.harness.frames(1);
    const std::vector<Color32> drawn = gl.ReadTarget(target);
    // Row 24, column 32 of the 64 x 48 target is its centre, index 24 * 64 + 32 = 1568. Index 0 is
    // a corner, which the cube does not reach.
    EXPECT_TRUE(Near(drawn[static_cast<std::size_t>(24 * 64 + 32)], {0, 255, 255, 255}));
    EXPECT_TRUE(Near(drawn[0], kClear32));

    // Clears and blits land exactly; a 2 x 2 pattern scaled up keeps its quadrants, rows upwards.
    auto copy = std::make_shared<RenderTexture>(4, 4, 0);
    auto pattern = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    // Point filtering keeps the texels from mixing when 2 x 2 is stretched to 4 x 4, so each one
    // fills a 2 x 2 block and the red values can be compared exactly.
    pattern->SetFilterMode(FilterMode::Point);
    pattern->SetPixel32(0, 0, {10, 0, 0, 255});
    pattern->SetPixel32(1, 0, {20, 0, 0, 255});
    pattern->SetPixel32(0, 1, {30, 0, 0, 255});
    pattern->SetPixel32(1, 1, {40, 0, 0, 255});
    pattern->Apply();
    gl.world->Blit(*pattern, copy.get());
    const std::vector<Color32> blitted = gl.ReadTarget(copy);
    // In the 4 x 4 copy an index is row * 4 + column. Index 0 falls in texel (0, 0) and 3 in (1,
    // 0); 13 is row 3, column 1, so texel (0, 1); 10 is row 2, column 2, so texel (1, 1). One
    // sample per quadrant shows a flip on either axis.
    EXPECT_EQ(blitted[0].r, 10);
    EXPECT_EQ(blitted[3].r, 20);
    EXPECT_EQ(blitted[13].r, 30);
    EXPECT_EQ(blitted[10].r, 40);

    // Clear works on the active target, so the copy is made active first and the binding is undone
    // afterwards. The green of 0.5 is 127.5 in 8 bits, hence the expected 128.
    gl.world->SetActiveRenderTexture(copy);
    gl.world->Clear(true, true, Color(1, 0.5f, 0, 1));
    gl.world->SetActiveRenderTexture(nullptr);
    EXPECT_TRUE(Near(gl.ReadTarget(copy)[5], {255, 128, 0, 255}));
    copy->Release();
    EXPECT_EQ(gl.ReadTarget(copy)[5], Color32(0, 0, 0, 0));   // released: reads clear
}

TEST(GlRender, AFullScreenFadeAtAlphaOneCoversThePicture)
{
    // One fade colour and the pixel expected in the middle of the picture, where the red cube lies
    // under the fade.
    struct Case {
        Color fade;
        Color32 centre;
    };
    // In the half case each channel is fade * 0.5 + cube * 0.5: red 0.5 + 0.5 = 1 gives 255, green
    // and blue 0.5 + 0 = 0.5 give 128.
    const Case cases[] = {{{1, 0.5f, 0, 1}, {255, 128, 0, 255}},   // opaque: the fade colour everywhere
                          {{1, 1, 1, 0.5f}, {255, 128, 128, 255}}};   // half: blended over the red cube
    for (const Case& c : cases) {
        // A new fixture for each case, so the camera, cube and fade of the first do not draw into
        // the second.
        GlFixture gl;
        SKIP_WITHOUT_GL(gl);
        Camera& camera = gl.AddCamera("Camera", kClear);
        gl.AddCube({0, 0, 0}, gl.NewMaterial("Unlit/Color", Color::red()));
        auto fade = std::make_shared<Material>(gl.world->shaders().Find("ZAV/ZAV_Fade"));   // the game's screen fade
        fade->SetColor("fadeColor", c.fade);
        camera.gameObject().AddComponent<FadeProbe>().material = fade;
        const auto shot = gl.Capture();
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Near(shot->GetPixel32(80, 60), c.centre)) << shot->GetPixel32(80, 60).ToString();
        // Only an opaque fade gives the same colour everywhere. At half alpha the corners blend
        // with the clear colour instead of the red cube, so they would not match the centre.
        if (c.fade.a < 1.0f) continue;
        for (const auto& [x, y] : {std::pair{0, 0}, {159, 119}, {0, 119}, {159, 0}, {40, 70}}) {
            EXPECT_TRUE(Near(shot->GetPixel32(x, y), c.centre)) << x << "," << y;
        }
    }
}

TEST(GlRender, ViewportsDepthOrderAndCullingMasks)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    Camera& back = gl.AddCamera("Back", kClear);
    // The lower depth draws first. The back camera fills the whole picture, then the front one
    // clears and draws over the right half, so the order decides what the right half shows.
    back.SetDepth(0);
    Camera& front = gl.AddCamera("Front", Color::green());
    front.SetDepth(1);
    // The rectangle is in fractions of the picture: x from 0.5 with width 0.5 is columns 80 to
    // 159, over the full height.
    front.SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    MeshRenderer& cube = gl.AddCube({0, 0, 0}, gl.NewMaterial("Unlit/Color", Color::red()), 0.2f);
    cube.gameObject().SetLayer(8);
    // One bit per layer: clearing bit 8 hides layer 8 from this camera and leaves the other layers
    // visible.
    front.SetCullingMask(~(1u << 8));   // the front camera does not see the cube's layer
    auto shot = gl.Capture();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(shot->GetPixel32(20, 60), kClear32));
    EXPECT_TRUE(Near(shot->GetPixel32(140, 60), {0, 255, 0, 255}));
    // Column 79 is the last one left of the front camera's viewport, so the part of the central
    // cube on that side is still visible.
    EXPECT_TRUE(Near(shot->GetPixel32(79, 60), {255, 0, 0, 255}));   // the cube in the back camera's half

    // A narrower field of view shows the same cube larger.
    back.SetRect({0, 0, 1, 1});
    // With the front camera off, the back camera's full picture is visible and the cube can be
    // measured across its whole width.
    front.gameObject().SetActive(false);
    // Takes a new picture on each call and counts the red pixels along row 60, so a camera setting
    // changed just before the call is already in the result.
    const auto widthOfCube = [&] {
        const auto picture = gl.Capture();
        int red = 0;
        for (int x = 0; x < 160; ++x) red += Near(picture->GetPixel32(x, 60), {255, 0, 0, 255}) ? 1 : 0;
        return red;
    };
    const int wide = widthOfCube();
    back.SetFieldOfView(30);
    const int narrow = widthOfCube();
    // Asks for more than one and a half times the width, with wide / 2 rounded down: a cube 7
    // pixels wide must grow to at least 11.
    EXPECT_GT(narrow, wide + wide / 2);
    back.SetNearClipPlane(3.5f);   // past the cube: clipped away
    EXPECT_EQ(widthOfCube(), 0);
}

TEST(GlRender, LightingFogAndTransparency)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    GameObject& sun = gl.engine().CreateGameObject("Sun");
    Light& light = sun.AddComponent<Light>();
    light.SetType(LightType::Directional);
    light.SetColor(Color::white());
    light.SetIntensity(0.5f);
    sun.transform().SetRotation(Quaternion::LookRotation({0, 0, 1}, {0, 1, 0}));   // shines along +z: onto the front
    gl.world->settings().ambientLight = {0.2f, 0.2f, 0.2f, 1};
    MeshRenderer& cube = gl.AddCube({0, 0, 0}, gl.NewMaterial("Standard", Color::white()));
    auto shot = gl.Capture();
    // The light shines straight onto the front face, so it adds its full 0.5 to the ambient 0.2:
    // 0.7 * 255 = 178.5, about 179 for a white material.
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {179, 179, 179, 255}, 4)) << shot->GetPixel32(80, 60).ToString();

    // Fog: far away the cube takes the fog colour.
    gl.world->settings().fog = true;
    gl.world->settings().fogMode = FogMode::Linear;
    gl.world->settings().fogColor = Color::blue();
    gl.world->settings().fogStartDistance = 0;
    // Linear fog is complete at the end distance. The cube's front face is about that far from the
    // camera or farther, so nothing of its own colour is left.
    gl.world->settings().fogEndDistance = 2.5f;
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {0, 0, 255, 255}, 4)) << shot->GetPixel32(80, 60).ToString();
    // Fog must be off again, or it would tint the blend checked below.
    gl.world->settings().fog = false;

    // A half-transparent red quad in the transparent queue blends over the lit cube.
    cube.SetSharedMaterial(gl.NewMaterial("Unlit/Color", Color::white()));
    auto glass = gl.NewMaterial("Unlit/Transparent", Color(1, 0, 0, 0.5f));
    MeshRenderer& pane = gl.AddCube({0, 0, -1.0f}, glass, 0.5f);
    // Replaces the scale the pane was created with by a thin plate. At z = -1 it stands in front
    // of the cube's face at -0.5.
    pane.gameObject().transform().SetLocalScale({0.5f, 0.5f, 0.01f});
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {255, 128, 128, 255}, 3)) << shot->GetPixel32(80, 60).ToString();
}

TEST(GlRender, SkyboxGradientAndMeshChangesFollow)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    Camera& camera = gl.AddCamera("Camera", Color::black());
    camera.SetClearFlags(CameraClearFlags::Skybox);
    auto sky = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Gradient"));
    sky->SetColor("_TopColor", Color::blue());
    sky->SetColor("_BottomColor", Color::red());
    gl.world->settings().skybox = sky;
    auto shot = gl.Capture();
    // Row 119 is the top of the picture and row 0 the bottom. The view covers only part of the
    // sky, so the checks ask which colour prevails and not for the pure end colours.
    const Color32 top = shot->GetPixel32(80, 119), bottom = shot->GetPixel32(80, 0);
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(bottom.r, bottom.b);

    // A dynamic mesh changed between frames is drawn as it is now.
    auto mesh = std::make_shared<Mesh>(*Mesh::CreatePrimitive(PrimitiveType::Cube));
    mesh->MarkDynamic();
    GameObject& object = gl.engine().CreateGameObject("Painted");
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(gl.NewMaterial("Unlit/Color", Color::white()));
    // One colour per vertex. With a white unlit material the vertex colour appears unchanged, so
    // the pixel tells which version of the mesh was drawn.
    mesh->SetColors(std::vector<Color>(static_cast<std::size_t>(mesh->vertexCount()), Color::green()));
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {0, 255, 0, 255})) << shot->GetPixel32(80, 60).ToString();
    mesh->SetColors(std::vector<Color>(static_cast<std::size_t>(mesh->vertexCount()), Color::yellow()));
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), Color32(Color::yellow())));

    // Runs of vertices rewritten in place reach the drawing too: colours in two runs, then every position moved
    // out of the view.
    const int count = mesh->vertexCount();
    const std::vector<Color> red(static_cast<std::size_t>(count), Color::red());
    ASSERT_TRUE(mesh->WriteVertices(0, count / 2, {.colors = std::span(red).first(static_cast<std::size_t>(count / 2))}));
    // The second run takes count - count / 2 vertices, so an odd count is covered too: 25 would
    // split into 12 and 13. Only colours are given in both runs, and the cube must stay where it
    // is for the pixel check to hit it.
    ASSERT_TRUE(mesh->WriteVertices(count / 2, count - count / 2,
                                    {.colors = std::span(red).first(static_cast<std::size_t>(count - count / 2))}));
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {255, 0, 0, 255})) << shot->GetPixel32(80, 60).ToString();
    // Works on a copy of the positions; the mesh changes only when WriteVertices hands them back.
    // The shift of 100 moves the cube far outside the view, so the centre must lose its red.
    std::vector<Vector3> away = mesh->vertices();
    for (Vector3& position : away) position.x += 100.0f;
    ASSERT_TRUE(mesh->WriteVertices(0, count, {.positions = away}));
    shot = gl.Capture();
    EXPECT_FALSE(Near(shot->GetPixel32(80, 60), {255, 0, 0, 255})) << shot->GetPixel32(80, 60).ToString();
}

TEST(GlRender, SharedStateDrawsAsOneBatchAndOverlayClipsToItsMask)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    // Set back to z = -30 so that the whole grid, about 8 units wide and 5 high, fits in the view.
    Camera& camera = gl.AddCamera("Camera", kClear, {0, 0, -30});
    (void)camera;
    auto red = gl.NewMaterial("Unlit/Color", Color::red());
    auto blue = gl.NewMaterial("Unlit/Color", Color::blue());
    for (int i = 0; i < 40; ++i) {
        // Columns run from x = -4 to 3 and rows from y = -2 to 2. The material changes with every
        // cube in creation order, so drawing in that order without merging the two would give far
        // more than one batch.
        gl.AddCube({static_cast<float>(i % 8) - 4.0f, static_cast<float>(i / 8) - 2.0f, 0}, i % 2 ? red : blue, 0.5f);
    }
    FixedOverlay overlay;
    // The item itself covers the whole picture; only its clip rectangle limits it to the lower
    // left 20 x 20 pixels. Hence (10, 10) must be white and (30, 30) must not.
    OverlayItem masked = Quad({0, 0, 160, 120}, Color::white());
    masked.clipped = true;
    masked.clipRect = {0, 0, 20, 20};
    overlay.items.push_back(masked);
    gl.world->SetOverlaySource(&overlay);
    const auto shot = gl.Capture();
    // Both materials share the mesh and the white texture; the colour travels per instance.
    EXPECT_EQ(gl.world->backend().frameStats().drawCalls, 2);
    EXPECT_EQ(gl.world->backend().frameStats().itemsDrawn, 41);
    EXPECT_TRUE(Near(shot->GetPixel32(10, 10), {255, 255, 255, 255}));
    EXPECT_FALSE(Near(shot->GetPixel32(30, 30), {255, 255, 255, 255}));
}

// The data of a mesh marked no longer readable reaches the device before the lists are emptied: it draws from
// its first frame on, takes new data handed over later, and a change to its emptied lists leaves the picture.
TEST(GlRender, NoLongerReadableMeshStillDraws)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    auto mesh = std::make_shared<Mesh>(*Mesh::CreatePrimitive(PrimitiveType::Cube));
    GameObject& object = gl.engine().CreateGameObject("Marks");
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(gl.NewMaterial("Unlit/Color", Color::white()));
    mesh->SetColors(std::vector<Color>(static_cast<std::size_t>(mesh->vertexCount()), Color::green()));
    // The colours must be set before this call, since they have to reach the device with the rest
    // of the data before the lists are emptied.
    mesh->UploadMeshData(true);
    auto shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {0, 255, 0, 255})) << shot->GetPixel32(80, 60).ToString();

    mesh->SetSubMeshCount(1);   // a change to the emptied lists
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {0, 255, 0, 255})) << shot->GetPixel32(80, 60).ToString();

    // The mesh's own lists are empty by now, so positions, triangles and the number of colours
    // come from a fresh primitive. Yellow instead of green shows that the new data has replaced
    // the old on the device.
    const auto cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
    mesh->SetVertices(cube->vertices());
    mesh->SetTriangles(cube->triangles());
    mesh->SetColors(std::vector<Color>(cube->vertices().size(), Color::yellow()));
    mesh->UploadMeshData(true);
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), Color32(Color::yellow()))) << shot->GetPixel32(80, 60).ToString();
}

// Particles draw in their colour of the moment: the start colour through the colour-over-lifetime keys.
TEST(GlRender, ParticlesDrawInTheirColourOverLifetime)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    GameObject& object = gl.engine().CreateGameObject("Smoke");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.main.simulationSpace = ParticleSystemSimulationSpace::World;
    // No particles come out by themselves, so the one emitted by hand is the only one in the
    // picture.
    system.emission.rateOverTime = 0.0f;
    object.AddComponent<ParticleSystemRenderer>().SetSharedMaterial(gl.NewMaterial("Particles/Standard Unlit", Color::white()));
    EmitParams puff;
    puff.position = Vector3::zero();
    // With no velocity the particle stays at the centre, where the pixel is read, and its lifetime
    // of 100 seconds outlasts the captures by far.
    puff.velocity = Vector3::zero();
    puff.startSize = 1.0f;
    puff.startLifetime = 100.0f;
    puff.startColor = Color32(255, 255, 255, 255);
    system.Emit(puff, 1);
    auto shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {255, 255, 255, 255})) << shot->GetPixel32(80, 60).ToString();

    system.colorOverLifetime.enabled = true;
    // Both keys are green, so the particle's age does not matter: white start colour times green
    // is green.
    system.colorOverLifetime.colorKeys = {{0.0f, Color::green()}, {1.0f, Color::green()}};
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {0, 255, 0, 255}, 3)) << shot->GetPixel32(80, 60).ToString();

    // Half-way through its life a particle shows the colour half-way along the keys.
    system.Clear();
    system.colorOverLifetime.colorKeys = {{0.0f, Color::red()}, {1.0f, Color::blue()}};
    puff.startLifetime = 2.0f;
    system.Emit(puff, 1);
    // One second of a life of two is 0.5, and half-way from red to blue is (128, 0, 128). The
    // tolerance of 8 allows for about 0.03 of the life, or 0.06 seconds, passing around the
    // capture.
    gl.harness.seconds(1.0);
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {128, 0, 128, 255}, 8)) << shot->GetPixel32(80, 60).ToString();
}

TEST(GlRender, CarBodyShadowProjectorGlassAndFlaresShowInThePixels)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    GameObject& sun = gl.engine().CreateGameObject("Sun");
    Light& light = sun.AddComponent<Light>();
    light.SetType(LightType::Directional);
    light.SetIntensity(0.5f);
    sun.transform().SetRotation(Quaternion::LookRotation({0, 0, 1}, {0, 1, 0}));
    gl.world->settings().ambientLight = {0.2f, 0.2f, 0.2f, 1};
    auto body = gl.NewMaterial("Standard", Color::white());
    // The paint colour multiplies the white base, so the lit 0.7 remains in the red channel alone:
    // 179, 0, 0.
    body->SetColor("_ColorA", Color::red());
    gl.AddCube({0, 0, 0}, body);
    auto shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {179, 0, 0, 255}, 4)) << shot->GetPixel32(80, 60).ToString();

    // The shadow factor scales the lit colour: 0.7 * 0.6 = 0.42, which is 107 in 8 bits. It goes
    // back to 1 afterwards so the later sums start from 179 again.
    body->SetFloat("_InGameShadow", 0.6f);
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {107, 0, 0, 255}, 4)) << shot->GetPixel32(80, 60).ToString();
    body->SetFloat("_InGameShadow", 1.0f);

    // Slot A: a black footprint over the front of the cube, weighed by 1 - attenuation; outside its volume
    // (the left half) nothing changes.
    ShaderGlobals& globals = gl.world->shaderGlobals();
    globals.SetGlobalTexture("_ProjTex_Shadow", gl.world->blackTexture());
    globals.SetGlobalMatrix("ProjMatrix_A",
                            Matrix4x4::Ortho(0.0f, 2.0f, -2.0f, 2.0f, 0.1f, 5.0f) * Matrix4x4::Translate({0, 0, -2}));
    globals.SetGlobalVector("ProjAttenuation", {0.5f, 0, 0, 0});
    shot = gl.Capture();
    // At attenuation 0.5 the black footprint weighs 0.5, so about half of 179 is left. At
    // attenuation 1 below the weight is 0 and the full 179 returns, which also keeps the footprint
    // out of the glass checks.
    EXPECT_TRUE(Near(shot->GetPixel32(90, 60), {90, 0, 0, 255}, 4)) << shot->GetPixel32(90, 60).ToString();
    EXPECT_TRUE(Near(shot->GetPixel32(70, 60), {179, 0, 0, 255}, 4)) << shot->GetPixel32(70, 60).ToString();
    globals.SetGlobalVector("ProjAttenuation", {1.0f, 0, 0, 0});
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(90, 60), {179, 0, 0, 255}, 4)) << shot->GetPixel32(90, 60).ToString();

    // A pane of glass in front: invisible at transparency 1, cracks and all; visible again, its cracks show.
    auto glass = gl.NewMaterial("Standard", Color(0.2f, 0.3f, 0.4f, 0.5f));
    // Places the glass among the transparent materials, which draw after the opaque cube, so there
    // is something behind it to blend with.
    glass->SetRenderQueue(3000);
    glass->SetFloat("_GlassTransparency", 1.0f);
    MeshRenderer& pane = gl.AddCube({0, 0, -1.0f}, glass);
    pane.gameObject().transform().SetLocalScale({0.8f, 0.8f, 0.01f});
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {179, 0, 0, 255}, 4)) << shot->GetPixel32(80, 60).ToString();
    glass->SetFloat("_ShatterOpacity", 1.0f);
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {179, 0, 0, 255}, 4)) << shot->GetPixel32(80, 60).ToString();
    glass->SetFloat("_GlassTransparency", 0.0f);
    // Wraps a new capture as a PngImage without writing a file, so that BrightPixels can count in
    // it. Each call renders again and sees the material values set just before.
    const auto png = [&gl] {
        auto picture = gl.Capture();
        PngImage image;
        image.width = picture->width();
        image.height = picture->height();
        image.pixels = picture->GetPixels32();
        return image;
    };
    // Neither the red body nor the bluish glass has all three channels above 200, so the bright
    // pixels in this region come from the cracks. The count of 0 at opacity 0 below confirms it.
    EXPECT_GT(BrightPixels(png(), Rect(40, 20, 80, 80)), 20);
    glass->SetFloat("_ShatterOpacity", 0.0f);
    EXPECT_EQ(BrightPixels(png(), Rect(40, 20, 80, 80)), 0);

    // A flare glows only for a camera with a FlareLayer.
    pane.gameObject().SetActive(false);
    GameObject& lamp = gl.engine().CreateGameObject("Lamp");
    // In front of the cube's face at z = -0.5, so the cube does not stand between the lamp and the
    // camera.
    lamp.transform().SetPosition({0, 0, -1.5f});
    lamp.AddComponent<LensFlare>().SetBrightness(2.0f);
    // The dark red cube gives no bright pixels here, so this 0 is the baseline: once the
    // FlareLayer is added, the bright pixels in the 10 x 10 square belong to the flare.
    EXPECT_EQ(BrightPixels(png(), Rect(75, 55, 10, 10)), 0);
    for (Camera* camera : gl.world->allCameras()) camera->gameObject().AddComponent<FlareLayer>();
    EXPECT_GT(BrightPixels(png(), Rect(75, 55, 10, 10)), 10);
}

// A projector's volume leaves no trace of its own: along a row across a footprint whose border is neutral,
// only the footprint's dark middle shows, no line where the volume ends.
TEST(GlRender, AProjectorsVolumeBorderDrawsNoLine)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    gl.world->settings().ambientLight = {0.8f, 0.8f, 0.8f, 1};
    MeshRenderer& wall = gl.AddCube({0, 0, 0}, gl.NewMaterial("Standard", Color::white()));
    wall.gameObject().transform().SetLocalScale({6.0f, 6.0f, 0.01f});
    auto footprint = std::make_shared<Texture2D>(16, 16);
    footprint->SetWrapMode(TextureWrapMode::Clamp);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The dark part is texels 4 to 11 on both axes, which leaves a white border four
            // texels wide. Clamping repeats that white edge, so sampling at the volume's end stays
            // neutral.
            const bool middle = x >= 4 && x < 12 && y >= 4 && y < 12;
            footprint->SetPixel(x, y, middle ? Color::black() : Color::white());
        }
    }
    footprint->Apply();
    ShaderGlobals& globals = gl.world->shaderGlobals();
    globals.SetGlobalTexture("_ProjTex_Shadow", footprint);
    globals.SetGlobalMatrix("ProjMatrix_A",
                            Matrix4x4::Ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 5.0f) * Matrix4x4::Translate({0, 0, -2}));
    // Attenuation 0 gives the footprint its full weight, so a stray line at the border would be as
    // dark as it can get.
    globals.SetGlobalVector("ProjAttenuation", {0.0f, 0, 0, 0});
    const auto shot = gl.Capture();
    // Taken near the left edge of the picture, outside the footprint, as the wall's undisturbed
    // brightness. A pixel counts as dark only when it is more than 12 below this, so small shading
    // differences are ignored.
    const Color32 plain = shot->GetPixel32(5, 60);
    for (const int row : {40, 60, 80}) {
        int runs = 0;
        bool inDark = false;
        for (int x = 0; x < shot->width(); ++x) {
            const bool dark = shot->GetPixel32(x, row).r + 12 < plain.r;
            // Counts changes from light to dark, not dark pixels. Row 60 crosses the dark middle
            // once and gives 1; rows 40 and 80 miss it and give 0. A line at the volume's border
            // would add a run of its own.
            if (dark && !inDark) ++runs;
            inDark = dark;
        }
        EXPECT_EQ(runs, row == 60 ? 1 : 0) << "row " << row << ": dark runs across the footprint";
    }
}

// An item with an alpha mask shows only where the mask's alpha is, sampled at the corners' mask coordinates.
TEST(GlRender, AnAlphaMaskHidesTheItemWhereTheMaskIsClear)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", kClear);
    auto mask = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA32, false);
    mask->SetFilterMode(FilterMode::Point);
    mask->SetPixel32(0, 0, {255, 255, 255, 0});
    mask->SetPixel32(1, 0, {255, 255, 255, 255});
    mask->Apply();
    FixedOverlay overlay;
    OverlayItem item = Quad({0, 0, 160, 120}, Color::green());
    // The item holds a plain pointer, so the mask must stay alive until the capture is done.
    item.alphaMask = mask.get();
    // The coordinates follow the corner order of Quad, so u grows from left to right. The clear
    // texel covers columns 0 to 79 and the opaque one 80 to 159: (40, 60) shows the background and
    // (120, 60) the green item.
    item.maskUv[0] = {0, 0};
    item.maskUv[1] = {0, 1};
    item.maskUv[2] = {1, 1};
    item.maskUv[3] = {1, 0};
    overlay.items.push_back(item);
    // Lies where the first item is masked away, so it also shows that the mask does not carry over
    // to the next item.
    overlay.items.push_back(Quad({0, 0, 20, 20}, Color::red()));   // no mask: drawn whole
    gl.world->SetOverlaySource(&overlay);
    const auto shot = gl.Capture();
    ASSERT_TRUE(shot);
    const std::vector<Color32> pixels = shot->GetPixels32();
    const auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y * 160 + x)]; };
    EXPECT_TRUE(Near(at(40, 60), kClear32)) << at(40, 60).ToString();
    EXPECT_TRUE(Near(at(120, 60), {0, 255, 0, 255})) << at(120, 60).ToString();
    EXPECT_TRUE(Near(at(10, 10), {255, 0, 0, 255})) << at(10, 10).ToString();
}

// A particle material's "_Tint" multiplies the particles' own colour.
TEST(GlRender, ParticlesTakeTheirMaterialsTint)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    GameObject& object = gl.engine().CreateGameObject("Sparks");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.main.simulationSpace = ParticleSystemSimulationSpace::World;
    system.emission.rateOverTime = 0.0f;
    auto material = gl.NewMaterial("Particles/Standard Unlit", Color::white());
    // Yellow times red channel by channel is (255, 0, 0): the particle's green must vanish.
    // Without the tint the pixel would stay yellow.
    material->SetColor("_Tint", Color(1.0f, 0.0f, 0.0f, 1.0f));
    object.AddComponent<ParticleSystemRenderer>().SetSharedMaterial(material);
    EmitParams spark;
    spark.position = Vector3::zero();
    spark.velocity = Vector3::zero();
    spark.startSize = 1.0f;
    spark.startLifetime = 100.0f;
    spark.startColor = Color32(255, 255, 0, 255);
    system.Emit(spark, 1);
    const auto shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {255, 0, 0, 255}, 3)) << shot->GetPixel32(80, 60).ToString();
}

TEST(GlRender, ATransparentRendererBlendsByItsCrossFade)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", kClear);
    gl.AddCube({0, 0, 0}, gl.NewMaterial("Unlit/Color", Color::white()));
    MeshRenderer& pane = gl.AddCube({0, 0, -1.0f}, gl.NewMaterial("Unlit/Transparent", Color::red()), 0.5f);
    pane.gameObject().transform().SetLocalScale({0.5f, 0.5f, 0.01f});
    auto shot = gl.Capture();
    // No fade value has been set yet, and the pane shows at full strength: a missing value counts
    // as fully in.
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {255, 0, 0, 255}, 3)) << shot->GetPixel32(80, 60).ToString();

    // Out-of-range values clamp: a fade never brightens past fully in, nor goes below gone.
    struct Case {
        float fade;
        Color32 expected;
    };
    const int fadeId = PropertyToID("_AlphaCrossFade");
    // At 0.5 red over white gives 255, 128, 128. The value 2 must look like 1, pure red, and -1
    // like 0, the white cube behind.
    for (const Case c : {Case{0.5f, {255, 128, 128, 255}}, Case{0.0f, {255, 255, 255, 255}},
                         Case{2.0f, {255, 0, 0, 255}}, Case{-1.0f, {255, 255, 255, 255}}}) {
        MaterialPropertyBlock block;
        block.SetFloat(fadeId, c.fade);
        // The value belongs to this renderer alone; the material is not changed.
        pane.SetPropertyBlock(block);
        shot = gl.Capture();
        EXPECT_TRUE(Near(shot->GetPixel32(80, 60), c.expected, 3)) << c.fade << " " << shot->GetPixel32(80, 60).ToString();
    }
}

TEST(GlRender, AnOpaqueRendererFadesByAScreenDoorPattern)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", kClear);
    gl.AddCube({0, 0, 0}, gl.NewMaterial("Unlit/Color", Color::white()));
    MeshRenderer& front = gl.AddCube({0, 0, -1.0f}, gl.NewMaterial("Unlit/Color", Color::red()), 0.5f);
    front.gameObject().transform().SetLocalScale({0.5f, 0.5f, 0.01f});
    const int fadeId = PropertyToID("_AlphaCrossFade");
    // The share of red pixels in an 8x8 square inside the front quad.
    const auto redShare = [&] {
        const auto shot = gl.Capture();
        int red = 0;
        for (int y = 56; y < 64; ++y)
            for (int x = 76; x < 84; ++x) red += shot->GetPixel32(x, y).g < 64 ? 1 : 0;
        return red / 64.0f;
    };
    EXPECT_FLOAT_EQ(redShare(), 1.0f);
    for (const float fade : {0.75f, 0.5f, 0.25f, 0.0f}) {
        MaterialPropertyBlock block;
        block.SetFloat(fadeId, fade);
        front.SetPropertyBlock(block);
        // An opaque surface does not blend; it drops whole pixels, so the fade shows as a share of
        // the 64. The tolerance of 0.07 is about 4 pixels: at 0.75 between 44 and 52 may be red.
        EXPECT_NEAR(redShare(), fade, 0.07f) << fade;
    }
}

TEST(GlRender, ACrossFadingLodGroupDrawsBothLevelsAcrossItsFadeWidth)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    Camera& camera = gl.AddCamera("Camera", kClear);
    gl.AddCube({0, 0, 0}, gl.NewMaterial("Unlit/Color", Color::white()));
    MeshRenderer& nearLevel = gl.AddCube({0, 0, -1.0f}, gl.NewMaterial("Unlit/Color", Color::red()), 0.5f);
    // Just behind the near level and still in front of the white cube, so a gap in the red shows
    // green if the far level is drawn there and white if it is not.
    MeshRenderer& farLevel = gl.AddCube({0, 0, -0.9f}, gl.NewMaterial("Unlit/Color", Color::green()), 0.5f);
    for (MeshRenderer* level : {&nearLevel, &farLevel}) level->gameObject().transform().SetLocalScale({0.5f, 0.5f, 0.01f});
    LODGroup& group = gl.engine().CreateGameObject("Group").AddComponent<LODGroup>();
    group.SetSize(1.0f);
    const float height = group.RelativeHeight(camera, 1.0f);
    ASSERT_GT(height, 0.0f);
    // The fade band ends at 1.5 times the height, so this bound keeps its top below 0.9 of the
    // screen.
    ASSERT_LT(height, 0.6f);
    // Level 0 from half the current height; its fade band reaches up to 1.5 times it.
    const float bottom = height * 0.5f;
    const auto levels = [&](float width) {
        // The fade width is a fraction of the range from the level's lower bound up to 1, hence
        // the division by 1 - bottom. With height 0.4 and width 1, bottom is 0.2 and the fraction
        // 0.4 / 0.8 = 0.5, a band from 0.2 to 0.6. The current height lies in its middle, so both
        // levels are about half faded.
        return std::vector<LOD>{{bottom, width / (1.0f - bottom) * height, {Ref<Renderer>(&nearLevel)}},
                                {0.0f, 0.0f, {Ref<Renderer>(&farLevel)}}};
    };
    // Red, green and white pixels in an 8x8 square inside both quads.
    const auto count = [&] {
        const auto shot = gl.Capture();
        std::array<int, 3> seen{};
        for (int y = 56; y < 64; ++y)
            for (int x = 76; x < 84; ++x) {
                const Color32 c = shot->GetPixel32(x, y);
                // Slot 2 is white, 0 is red, and 1 takes everything else, here the green level.
                // The three counts add up to 64.
                ++seen[c.r > 192 && c.g > 192 ? 2 : (c.r > 192 ? 0 : 1)];
            }
        return seen;
    };
    group.SetLODs(levels(1.0f));
    EXPECT_EQ(count(), (std::array<int, 3>{64, 0, 0})) << "a cutting group shows one level";
    group.SetFadeMode(LODFadeMode::CrossFade);
    const std::array<int, 3> both = count();
    EXPECT_GT(both[0], 8);
    EXPECT_GT(both[1], 8);
    // The two levels must use opposite halves of the pattern. If both dropped the same pixels, the
    // white cube would show through.
    EXPECT_EQ(both[2], 0) << "the two levels fill each other's gaps";
    group.SetLODs(levels(0.0f));
    EXPECT_EQ(count(), (std::array<int, 3>{64, 0, 0})) << "no fade width, no fade";
}

// A paint's fresnel lights its rim and not its face-on middle; a glossy paint with a cube map reflects the map.
TEST(GlRender, APaintsFresnelLightsItsRimAndAGlossyPaintReflectsItsCubeMap)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    gl.world->settings().ambientLight = {0.4f, 0.4f, 0.4f, 1};
    auto body = gl.NewMaterial("Standard", Color::white());
    body->SetColor("_ColorA", Color(0.1f, 0.1f, 0.4f, 1.0f));
    MeshRenderer& ball = gl.AddCube({0, 0, 0}, body, 1.6f);
    // Swaps the cube's mesh for a sphere, whose surface turns from facing the camera in the middle
    // to edge-on at the rim, the range of angles the fresnel term needs.
    ball.GetComponent<MeshFilter>()->SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Sphere));
    ball.transform().SetLocalScale({1.6f, 1.6f, 1.6f});
    // The baseline for the fresnel comparison; it must be captured before the values are set.
    const auto plain = gl.Capture();
    body->SetFloat("_Fresnel_S", 0.0f);
    body->SetFloat("_Fresnel_I", 3.0f);
    const auto rimmed = gl.Capture();
    const int middle = 80;
    // Walks right along row 60 until the blue falls to 10 or less. The paint's blue is about 0.4 *
    // 0.4 * 255 = 41 and the background is black, so the walk stops at the ball's edge, or at
    // column 159 at the latest.
    int rim = middle;
    while (rim < 159 && plain->GetPixel32(rim + 1, 60).b > 10) ++rim;   // the last pixel of the ball on the right
    ASSERT_GT(rim, middle + 5);
    EXPECT_LE(std::abs(rimmed->GetPixel32(middle, 60).b - plain->GetPixel32(middle, 60).b), 2) << "face on: nothing";
    // One pixel inside the edge, where the surface is still nearly edge-on but the sample is not
    // the outermost pixel.
    EXPECT_GT(rimmed->GetPixel32(rim - 1, 60).b, plain->GetPixel32(rim - 1, 60).b + 8) << "the rim catches the sky";

    // The rim light goes off first, so what the glossy captures show comes from the reflection.
    body->SetFloat("_Fresnel_I", 0.0f);
    body->SetFloat("_SpecSmoothnes", 1.0f);
    body->SetFloat("_SpecShininess", 40.0f);
    const auto glossy = gl.Capture();
    // All six faces are red, so the result does not depend on which way the surface reflects.
    auto red = std::make_shared<Cubemap>(4);
    for (int face = 0; face < 6; ++face) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) red->SetPixel(static_cast<CubemapFace>(face), x, y, Color::red());
        }
    }
    red->Apply();
    body->SetTexture("_ReflectionTex", red);
    const auto reflecting = gl.Capture();
    const Color32 sky = glossy->GetPixel32(rim - 3, 60);
    const Color32 map = reflecting->GetPixel32(rim - 3, 60);
    // Without a map the reflection is grey, with red and green equal. That makes red clearly above
    // green in the second picture a sign of the cube map.
    EXPECT_LE(std::abs(sky.r - sky.g), 2) << "the sky's grey gradient: " << sky.ToString();
    EXPECT_GT(map.r, map.g + 15) << "the map's red in its place: " << map.ToString();

    // The surface's own map is taken away first, so the red seen now can only come from the map in
    // "_CubeA".
    body->SetTexture("_ReflectionTex", nullptr);
    body->SetTexture("_CubeA", red);
    const Color32 water = gl.Capture()->GetPixel32(rim - 3, 60);
    EXPECT_GT(water.r, water.g + 15) << "without a map of its own a surface mirrors the sky pair: " << water.ToString();
}
