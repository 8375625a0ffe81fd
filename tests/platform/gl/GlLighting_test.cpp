// The OpenGL backend's lighting in the pixels: lights by culling mask and count, the sun's shadow map by the
// quality settings, lightmaps through uv2 and their day/night blend, the sky's cube pair and the colour pass.
#include <gtest/gtest.h>

#include "GlFixture.h"

namespace {

std::shared_ptr<Texture2D> Plain(int width, int height, Color color)
{
    auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, color);
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<Cubemap> PlainCube(Color color)
{
    auto cube = std::make_shared<Cubemap>(4);
    for (int face = 0; face < 6; ++face) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) cube->SetPixel(static_cast<CubemapFace>(face), x, y, color);
        }
    }
    cube->Apply();
    return cube;
}

Light& AddLight(GlFixture& gl, LightType type, const Vector3& position, const Quaternion& rotation, float intensity)
{
    GameObject& object = gl.engine().CreateGameObject("Light");
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
    Light& light = object.AddComponent<Light>();
    light.SetType(type);
    light.SetIntensity(intensity);
    return light;
}

}  // namespace

TEST(GlLighting, PointAndSpotLightsFollowTheirCullingMaskAndThePixelLightCount)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    gl.world->settings().ambientLight = Color::black();
    MeshRenderer& cube = gl.AddCube({0, 0, 0}, gl.NewMaterial("Standard", Color::white()));
    Light& near = AddLight(gl, LightType::Point, {0, 0, -1.5f}, Quaternion::identity(), 1.0f);
    near.SetRange(4.0f);
    auto shot = gl.Capture();
    const int lit = shot->GetPixel32(80, 60).r;
    EXPECT_GT(lit, 60);

    // A light whose mask leaves out the cube's layer does not reach it.
    cube.gameObject().SetLayer(9);
    near.SetCullingMask(~LayerBit(9));
    shot = gl.Capture();
    EXPECT_EQ(shot->GetPixel32(80, 60).r, 0);
    near.SetCullingMask(~0u);

    // A second, farther light adds up; with one pixel light only the nearer one counts.
    Light& far = AddLight(gl, LightType::Spot, {0, 0, -2.5f}, Quaternion::identity(), 1.0f);
    far.SetRange(6.0f);
    far.SetSpotAngle(60.0f);
    shot = gl.Capture();
    EXPECT_GT(shot->GetPixel32(80, 60).r, lit + 10);
    gl.world->quality().pixelLightCount = 1;
    shot = gl.Capture();
    EXPECT_NEAR(shot->GetPixel32(80, 60).r, lit, 2);

    // Out of range, or turned away (the spot), a light brings nothing.
    gl.world->quality().pixelLightCount = 4;
    near.gameObject().SetActive(false);
    far.gameObject().transform().SetRotation(Quaternion::Euler(0, 180, 0));
    shot = gl.Capture();
    EXPECT_EQ(shot->GetPixel32(80, 60).r, 0);
}

// Seen from above: a block one metre wide three metres over the ground, the sun slanting at 45 degrees east, so its
// shadow falls about three metres east of the block.
TEST(GlLighting, TheSunsShadowFallsOnReceiversByTheQualitySettings)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    Camera& camera = gl.AddCamera("Camera", Color::black(), {0, 10, 0});
    camera.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    gl.world->settings().ambientLight = {0.2f, 0.2f, 0.2f, 1};
    Light& sun = AddLight(gl, LightType::Directional, {}, Quaternion::LookRotation({1, -1, 0}, {0, 1, 0}), 1.0f);
    sun.SetShadows(LightShadows::Soft);
    MeshRenderer& ground = gl.AddCube({0, -0.1f, 0}, gl.NewMaterial("Standard", Color::white()));
    ground.gameObject().transform().SetLocalScale({30, 0.2f, 30});
    MeshRenderer& block = gl.AddCube({0, 3, 0}, gl.NewMaterial("Standard", Color::white()));
    gl.world->quality().shadows = ShadowQuality::All;
    gl.world->quality().shadowDistance = 40.0f;
    const auto contrast = [&gl] {
        auto shot = gl.Capture();
        const Color32 shade = shot->GetPixel32(111, 60), open = shot->GetPixel32(49, 60);
        return static_cast<float>(shade.r) / static_cast<float>(std::max<int>(1, open.r));
    };
    EXPECT_LT(contrast(), 0.6f);

    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    const Case cases[] = {
        {"shadows off in the quality settings", [&] { gl.world->quality().shadows = ShadowQuality::Disable; },
         [&] { gl.world->quality().shadows = ShadowQuality::All; }},
        {"no shadow distance", [&] { gl.world->quality().shadowDistance = 0; },
         [&] { gl.world->quality().shadowDistance = 40; }},
        {"a light without shadows", [&] { sun.SetShadows(LightShadows::None); },
         [&] { sun.SetShadows(LightShadows::Soft); }},
        {"a caster that casts none", [&] { block.SetShadowCastingMode(ShadowCastingMode::Off); },
         [&] { block.SetShadowCastingMode(ShadowCastingMode::On); }},
        {"a ground that receives none", [&] { ground.SetReceiveShadows(false); },
         [&] { ground.SetReceiveShadows(true); }},
        {"shadow strength 0", [&] { sun.SetShadowStrength(0); }, [&] { sun.SetShadowStrength(1); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_GT(contrast(), 0.95f) << c.what;
        c.undo();
    }
    // From the smallest map over a short distance to the largest over the longest (the Ultra profile's), the
    // shadow falls and the open ground does not shadow itself: its depth in the map stays inside the bias.
    sun.SetShadows(LightShadows::None);
    const Color32 unshadowed = gl.Capture()->GetPixel32(49, 60);
    sun.SetShadows(LightShadows::Soft);
    const std::pair<ShadowResolution, float> maps[] = {
        {ShadowResolution::Low, 40.0f}, {ShadowResolution::High, 120.0f}, {ShadowResolution::VeryHigh, 200.0f}};
    for (const auto& [resolution, distance] : maps) {
        gl.world->quality().shadowResolution = resolution;
        gl.world->quality().shadowDistance = distance;
        EXPECT_TRUE(Near(gl.Capture()->GetPixel32(49, 60), unshadowed, 2)) << distance;
        EXPECT_LT(contrast(), 0.6f) << distance;
    }
    gl.world->quality().shadowDistance = 40.0f;
    // A caster drawn into the shadow map only still shades the ground, and is not seen itself.
    block.SetShadowCastingMode(ShadowCastingMode::ShadowsOnly);
    EXPECT_LT(contrast(), 0.6f);
    auto shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), shot->GetPixel32(70, 50), 3));
}

TEST(GlLighting, LightmapsComeThroughUv2AndBlendByTheDayNightFactor)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    gl.world->settings().ambientLight = Color::black();
    AddLight(gl, LightType::Directional, {}, Quaternion::LookRotation({0, 0, 1}, {0, 1, 0}), 1.0f);
    MeshRenderer& cube = gl.AddCube({0, 0, 0}, gl.NewMaterial("Standard", Color::white()));
    auto mesh = std::make_shared<Mesh>(*Mesh::CreatePrimitive(PrimitiveType::Cube));
    // Every vertex maps to the right half of the lightmap: red there, black on the left.
    mesh->SetUVs(1, std::vector<Vector2>(static_cast<std::size_t>(mesh->vertexCount()), Vector2{0.75f, 0.5f}));
    cube.GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto map = Plain(2, 1, Color::black());
    map->SetPixel(1, 0, Color(0.5f, 0, 0, 1));
    map->Apply();
    gl.world->lightmaps().SetLightmaps({{map, nullptr}});
    cube.SetLightmapIndex(0);
    auto shot = gl.Capture();
    // The baked light replaces the sun: red at half, not the sun's white.
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {128, 0, 0, 255}, 4)) << shot->GetPixel32(80, 60).ToString();

    // The scale and offset move the look-up onto the black half.
    cube.SetLightmapScaleOffset({1, 1, -0.5f, 0});
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {0, 0, 0, 255}, 4)) << shot->GetPixel32(80, 60).ToString();
    cube.SetLightmapScaleOffset({1, 1, 0, 0});

    // A block's "_LM_01" blends into "_LM_02" by the global "_lerpLM".
    MaterialPropertyBlock block;
    block.SetTexture("_LM_01", Plain(2, 1, Color::green()));
    block.SetTexture("_LM_02", Plain(2, 1, Color::blue()));
    cube.SetPropertyBlock(block);
    gl.world->shaderGlobals().SetGlobalFloat("_lerpLM", 0.25f);
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {0, 191, 64, 255}, 4)) << shot->GetPixel32(80, 60).ToString();

    // Real-time shade on a lightmapped receiver takes the "_ShadowColor".
    gl.world->shaderGlobals().SetGlobalFloat("_lerpLM", 0.0f);
    gl.world->shaderGlobals().SetGlobalColor("_ShadowColor", Color(0.5f, 0.5f, 0.5f, 1));
    GameObject& sunObject = gl.engine().CreateGameObject("Shading sun");
    sunObject.transform().SetRotation(Quaternion::LookRotation({0, 0, 1}, {0, 1, 0}));
    Light& shading = sunObject.AddComponent<Light>();
    shading.SetType(LightType::Directional);
    shading.SetIntensity(2.0f);
    shading.SetShadows(LightShadows::Hard);
    gl.world->quality().shadowDistance = 10.0f;
    MeshRenderer& caster = gl.AddCube({0, 0, -1.2f}, gl.NewMaterial("Standard", Color::white()), 0.4f);
    caster.SetShadowCastingMode(ShadowCastingMode::ShadowsOnly);
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {0, 128, 0, 255}, 6)) << shot->GetPixel32(80, 60).ToString();
    EXPECT_TRUE(Near(shot->GetPixel32(66, 60), {0, 255, 0, 255}, 4)) << shot->GetPixel32(66, 60).ToString();
}

TEST(GlLighting, TheSkyBlendsItsCubePairAndTheColourPassGradesTheScreen)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    Camera& camera = gl.AddCamera("Camera", Color::black());
    camera.SetClearFlags(CameraClearFlags::Skybox);
    auto sky = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Cubemap"));
    sky->SetTexture("_CubeA", PlainCube(Color::red()));
    sky->SetTexture("_CubeB", PlainCube(Color::blue()));
    sky->SetColor("_Tint", Color(0.5f, 0.5f, 0.5f, 0.5f));
    gl.world->settings().skybox = sky;
    ShaderGlobals& globals = gl.world->shaderGlobals();
    globals.SetGlobalFloat("_lerpLM", 0.0f);
    auto shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {255, 0, 0, 255})) << shot->GetPixel32(80, 60).ToString();
    globals.SetGlobalFloat("_lerpLM", 0.5f);
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {128, 0, 128, 255})) << shot->GetPixel32(80, 60).ToString();

    // A table that maps every colour to green, under "ZAV_LUT" only.
    globals.SetGlobalTexture("_LUT", Plain(1024, 32, Color::green()));
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {128, 0, 128, 255})) << shot->GetPixel32(80, 60).ToString();
    globals.EnableKeyword("ZAV_LUT");
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {0, 255, 0, 255})) << shot->GetPixel32(80, 60).ToString();
    // The identity table (row g holds green 1 - g / 31) leaves colours as they are.
    auto identity = Plain(1024, 32, Color::black());
    for (int g = 0; g < 32; ++g) {
        for (int b = 0; b < 32; ++b) {
            for (int r = 0; r < 32; ++r) identity->SetPixel(r + b * 32, g, Color(r / 31.0f, 1.0f - g / 31.0f, b / 31.0f, 1));
        }
    }
    identity->Apply();
    globals.SetGlobalTexture("_LUT", identity);
    sky->SetTexture("_CubeB", PlainCube(Color(0.2f, 0.8f, 0.4f, 1)));
    globals.SetGlobalFloat("_lerpLM", 1.0f);
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {51, 204, 102, 255}, 4)) << shot->GetPixel32(80, 60).ToString();
    globals.DisableKeyword("ZAV_LUT");
    globals.SetGlobalFloat("_lerpLM", 0.5f);
    sky->SetTexture("_CubeB", PlainCube(Color::blue()));

    // The vignette at the grading's own values fades softly towards its colour: the middle stays, a point near
    // the corner keeps most of its colour and only the very corner goes dark. A surface of 0 switches it off.
    globals.EnableKeyword("ZAV_VIG");
    globals.SetGlobalFloat("_VigInt", 15.0f);
    globals.SetGlobalFloat("_VigSurface", 0.2f);
    globals.SetGlobalColor("_VigColor", Color::black());
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(80, 60), {128, 0, 128, 255}, 4)) << shot->GetPixel32(80, 60).ToString();
    const int nearCorner = shot->GetPixel32(12, 9).r;
    EXPECT_GT(nearCorner, 50);
    EXPECT_LT(nearCorner, 120);
    EXPECT_LT(shot->GetPixel32(0, 0).r, nearCorner - 20);
    globals.SetGlobalFloat("_VigSurface", 0.0f);
    shot = gl.Capture();
    EXPECT_TRUE(Near(shot->GetPixel32(0, 0), {128, 0, 128, 255})) << shot->GetPixel32(0, 0).ToString();
}

TEST(GlLighting, CarPaintDarkensByItsVertexColoursAlphaAndKeepsItsOpacity)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    gl.world->settings().ambientLight = {0.5f, 0.5f, 0.5f, 1};
    auto mesh = std::make_shared<Mesh>(*Mesh::CreatePrimitive(PrimitiveType::Cube));
    GameObject& car = gl.engine().CreateGameObject("Car");
    car.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    auto paint = gl.NewMaterial("Standard", Color::white());
    paint->SetColor("_ColorA", Color::red());
    car.AddComponent<MeshRenderer>().SetSharedMaterial(paint);
    const auto paintAll = [&](Color color) {
        mesh->SetColors(std::vector<Color>(static_cast<std::size_t>(mesh->vertexCount()), color));
    };

    paintAll(Color(1, 1, 1, 1));
    const Color32 open = gl.Capture()->GetPixel32(80, 60);
    ASSERT_GT(open.r, 60);

    // Under a bridge the painter writes a brightness below 1 into the alpha: the paint darkens by it, and the
    // body stays opaque (the black clear colour would show through a faded body the same way).
    for (const float alpha : {0.5f, 0.25f, 0.0f}) {
        paintAll(Color(1, 1, 1, alpha));
        const Color32 shaded = gl.Capture()->GetPixel32(80, 60);
        EXPECT_NEAR(shaded.r, open.r * alpha, 3) << alpha;
        EXPECT_EQ(shaded.a, 255) << alpha;
    }
}

// A saturated colour under more light than full scale keeps its hue: an orange does not turn yellow as its red
// channel clips first.
TEST(GlLighting, LightBeyondFullScaleKeepsTheSurfacesHue)
{
    GlFixture gl;
    SKIP_WITHOUT_GL(gl);
    gl.AddCamera("Camera", Color::black());
    gl.world->settings().ambientLight = {1.2f, 1.2f, 1.2f, 1};
    const Color orange{0.95f, 0.42f, 0.05f, 1.0f};
    gl.AddCube({0, 0, 0}, gl.NewMaterial("Standard", orange));
    const Color32 seen = gl.Capture()->GetPixel32(80, 60);
    ASSERT_GT(seen.r, 240) << seen.ToString();
    EXPECT_NEAR(static_cast<float>(seen.g) / static_cast<float>(seen.r), orange.g / orange.r, 0.03f) << seen.ToString();
}
