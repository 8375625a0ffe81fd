// What the lit and world programs take from materials, blocks and global values, as the null backend records
// it: body colours, glass and shadowing per draw, the projector slots and the lens flares per view.
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace {

struct ShaderInputs : ::testing::Test, RenderFixture {};

// Steps one frame and returns a copy of its single draw, so the result stays valid after the
// fixture's next frame. A missing view or draw is reported as a failure and yields an empty draw,
// which lets the remaining rows run.
RecordedDraw OnlyDraw(RenderFixture& scene)
{
    scene.harness.frames(1);
    const RecordedView* view = scene.ViewOf("Camera");
    EXPECT_TRUE(view && view->draws.size() == 1);
    return view && !view->draws.empty() ? view->draws.front() : RecordedDraw{};
}

void ExpectColor(const Color& actual, const Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

}  // namespace

TEST(ShaderInputsTable, BodyColoursGlassAndShadowResolvePerDraw)
{
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, so the setters write
        // their colours out instead of using `orange` from outside.
        void (*set)(Material&);
        Color color;
        bool twoTone;
        Color colorB;
        float glass, shatter, inGameShadow;
    };
    const Color orange{1.0f, 0.5f, 0.0f, 1.0f};
    const Case cases[] = {
        {"nothing set", [](Material&) {}, Color::white(), false, Color::black(), 0, 0, 1},
        {"_ColorA wins over _Color",
         [](Material& m) {
             // Both properties are set to different colours, so a green result shows which one
             // takes precedence.
             m.SetColor("_Color", Color::red());
             m.SetColor("_ColorA", Color::green());
         },
         Color::green(), false, Color::black(), 0, 0, 1},
        {"explicit second tone",
         [](Material& m) {
             m.SetColor("_ColorA", Color::red());
             m.SetColor("_ColorB", Color::blue());
             // At 0 the explicit _ColorB is used as it stands.
             m.SetFloat("_Auto_ColorB", 0.0f);
         },
         Color::red(), true, Color::blue(), 0, 0, 1},
        {"second tone made from the first",
         [](Material& m) {
             m.SetColor("_ColorA", Color(1.0f, 0.5f, 0.0f, 1.0f));
             m.SetColor("_ColorB", Color::blue());
             // At 1 the blue set above is ignored and the second tone is computed from the first:
             // (1, 0.5, 0) gives (0, 0.2, 0.4).
             m.SetFloat("_Auto_ColorB", 1.0f);
         },
         orange, true, Color(0.0f, 0.2f, 0.4f, 1.0f), 0, 0, 1},
        {"glass values clamp to 0..1",
         [](Material& m) {
             // 3 is cut to 1 and -1 to 0, while 0.6 is within range and passes unchanged.
             m.SetFloat("_GlassTransparency", 3.0f);
             m.SetFloat("_ShatterOpacity", -1.0f);
             m.SetFloat("_InGameShadow", 0.6f);
         },
         Color::white(), false, Color::black(), 1, 0, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OnlyDraw expects exactly one draw, so each row needs a scene with a single cube.
        RenderFixture fixture;
        fixture.AddCamera("Camera");
        auto material = fixture.NewMaterial("Body");
        material->SetColor(Color::white());
        c.set(*material);
        fixture.AddCube("Car", {0, 0, 0}, material);
        const SurfaceLook look = OnlyDraw(fixture).surface;
        ExpectColor(look.color, c.color);
        EXPECT_EQ(look.twoTone, c.twoTone);
        // The second colour is compared only when the row expects two tones.
        if (c.twoTone) ExpectColor(look.colorB, c.colorB);
        EXPECT_FLOAT_EQ(look.glassTransparency, c.glass);
        EXPECT_FLOAT_EQ(look.shatterOpacity, c.shatter);
        EXPECT_FLOAT_EQ(look.inGameShadow, c.inGameShadow);
    }
}

// Both cubes share one material. The block overrides the value for the left renderer alone, so the
// right one must still read 0 from the unchanged material.
TEST_F(ShaderInputs, APropertyBlockCracksOneWindowOnly)
{
    AddCamera("Camera");
    auto glass = NewMaterial("Glass");
    MeshRenderer& left = AddCube("Left", {-1, 0, 0}, glass);
    AddCube("Right", {1, 0, 0}, glass);
    MaterialPropertyBlock block;
    block.SetFloat("_ShatterOpacity", 1.0f);
    left.SetPropertyBlock(block);
    harness.frames(1);
    // Draws are told apart by object name, so the test does not depend on the order in which they
    // were recorded.
    for (const RecordedDraw& draw : ViewOf("Camera")->draws) {
        EXPECT_FLOAT_EQ(draw.surface.shatterOpacity, draw.objectName == "Left" ? 1.0f : 0.0f) << draw.objectName;
    }
}

TEST_F(ShaderInputs, ProjectorSlotsWeighOneMinusTheirAttenuation)
{
    AddCamera("Camera");
    ShaderGlobals& globals = world->shaderGlobals();
    harness.frames(1);
    EXPECT_EQ(ViewOf("Camera")->projectors.shadowStrength, 0.0f);   // nothing published: no slot
    EXPECT_EQ(ViewOf("Camera")->projectors.lightStrength, 0.0f);

    const Matrix4x4 matrix = Matrix4x4::Translate({0, 0, -2});
    globals.SetGlobalTexture("_ProjTex_Shadow", world->blackTexture());
    globals.SetGlobalMatrix("ProjMatrix_A", matrix);
    globals.SetGlobalTexture("_ProjTex_Light_B", world->whiteTexture());
    // The shadow slot weighs 1 - 0.25 = 0.75. The light slot weighs (1 - 0.5) x 3 = 1.5, with the
    // third component as a factor, so its weight may exceed 1.
    globals.SetGlobalVector("ProjAttenuation", {0.25f, 0.5f, 3.0f, 0.0f});
    globals.SetGlobalColor("_Tint_ProjTex_Shadow", Color::red());
    globals.SetGlobalFloat("_Tint_Exposure", 2.0f);
    harness.frames(1);
    // This reference leads into the frame just recorded; the checks after the next frame fetch the
    // view anew.
    const ProjectorLook& look = ViewOf("Camera")->projectors;
    EXPECT_FLOAT_EQ(look.shadowStrength, 0.75f);
    EXPECT_FLOAT_EQ(look.lightStrength, 1.5f);
    EXPECT_EQ(look.shadowTexture, world->blackTexture());
    EXPECT_EQ(look.shadowMatrix.m[14], matrix.m[14]);
    ExpectColor(look.shadowTint, Color::red());
    EXPECT_FLOAT_EQ(look.tintExposure, 2.0f);

    // Global values stay set between frames, so the textures are still published and only the full
    // attenuation brings both weights to 0.
    globals.SetGlobalVector("ProjAttenuation", {1.0f, 1.0f, 1.0f, 0.0f});   // a car on its side: no shadow
    harness.frames(1);
    EXPECT_EQ(ViewOf("Camera")->projectors.shadowStrength, 0.0f);
    EXPECT_EQ(ViewOf("Camera")->projectors.lightStrength, 0.0f);
}

TEST_F(ShaderInputs, LensFlaresReachOnlyCamerasWithAFlareLayer)
{
    Camera& withLayer = AddCamera("Camera");
    withLayer.gameObject().AddComponent<FlareLayer>();
    AddCamera("Plain");
    GameObject& lamp = engine().CreateGameObject("Lamp");
    lamp.transform().SetPosition({0, 1, 0});
    lamp.AddComponent<Light>().SetColor(Color::yellow());
    lamp.AddComponent<LensFlare>().SetBrightness(0.5f);
    GameObject& hidden = engine().CreateGameObject("Hidden lamp");
    hidden.SetLayer(5);
    hidden.AddComponent<LensFlare>();
    // The second lamp is on layer 5 and this mask leaves that layer out, so only the first lamp's
    // flare may arrive.
    withLayer.SetCullingMask(~(1u << 5));
    harness.frames(1);

    ASSERT_EQ(ViewOf("Camera")->flares.size(), 1u);
    const FlareItem& flare = ViewOf("Camera")->flares.front();
    EXPECT_EQ(flare.position, Vector3(0, 1, 0));
    // The flare has no colour set of its own here; yellow comes from the Light on the same object.
    ExpectColor(flare.color, Color::yellow());
    EXPECT_FLOAT_EQ(flare.brightness, 0.5f);
    // This camera sees both lamps' layers, so its empty list is due to the missing FlareLayer.
    EXPECT_TRUE(ViewOf("Plain")->flares.empty());

    // An inactive object drops out of the next frame's flares, although its components remain.
    lamp.SetActive(false);
    harness.frames(1);
    EXPECT_TRUE(ViewOf("Camera")->flares.empty());
}

TEST(ShaderInputsTable, PaintWheelGlassAndNeonValuesReachTheLitProgram)
{
    struct Case {
        const char* what;
        void (*set)(Material&);
        Color color;
        float colorBWeight;
        // An empty optional means that the material sets nothing for that value, which is
        // different from setting it to 0.
        std::optional<float> glossiness, metallic;
        std::optional<Color> glow;
        bool blended;
    };
    const Case cases[] = {
        {"plain", [](Material&) {}, Color::white(), 0.6f, {}, {}, {}, false},
        {"paint blend, specular and metallic",
         [](Material& m) {
             m.SetColor("_ColorA", Color::red());
             // The blend value arrives as the weight of the second colour; rows that leave it out
             // expect the default of 0.6.
             m.SetFloat("_ColorLerp", 0.25f);
             m.SetFloat("_SpecSmoothnes", 0.8f);
             m.SetFloat("_SpecShininess", 20.0f);
             // 1.4 is cut to 1, the upper end of the range.
             m.SetFloat("_MetallicAmount", 1.4f);
         },
         Color::red(), 0.25f, 0.7f, 1.0f, {}, false},
        {"a wheel's three channels",
         [](Material& m) {
             // Pure red, green and blue make each channel's share readable in the result: 0.2, 0.5
             // and 0.3. The shares add up to 1, so the mix does not brighten or darken the paint.
             m.SetColor("_ColorR", Color::red());
             m.SetColor("_ColorG", Color::green());
             m.SetColor("_ColorB", Color::blue());
         },
         Color(0.2f, 0.5f, 0.3f, 1.0f), 0.6f, {}, {}, {}, false},
        {"tinted glass",
         [](Material& m) {
             m.SetColor("_CommonColor", Color(0.1f, 0.2f, 0.3f, 0.9f));
             // The amount takes the place of the colour's own alpha: 0.4 is expected, not 0.9.
             // This is also the one row that expects a blended draw.
             m.SetFloat("_CommonAmount", 0.4f);
             m.SetFloat("_SpecSmoothness", 1.0f);
         },
         Color(0.1f, 0.2f, 0.3f, 0.4f), 0.6f, 1.0f, {}, {}, true},
        {"neon part", [](Material& m) { m.SetColor("_Tint_Neon", Color(0.1f, 0.5f, 1.0f, 1.0f)); }, Color::white(), 0.6f,
         {}, {}, Color(0.1f, 0.5f, 1.0f, 1.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderFixture fixture;
        fixture.AddCamera("Camera");
        auto material = fixture.NewMaterial("Part");
        c.set(*material);
        fixture.AddCube("Car", {0, 0, 0}, material);
        const SurfaceLook look = OnlyDraw(fixture).surface;
        ExpectColor(look.color, c.color);
        EXPECT_FLOAT_EQ(look.colorBWeight, c.colorBWeight);
        // Presence is compared first, and the values only when both sides have one, so a missing
        // value fails here without an empty optional being read.
        EXPECT_EQ(look.glossiness.has_value(), c.glossiness.has_value());
        if (c.glossiness && look.glossiness) EXPECT_NEAR(*look.glossiness, *c.glossiness, 1e-5f);
        EXPECT_EQ(look.metallic, c.metallic);
        EXPECT_EQ(look.glow.has_value(), c.glow.has_value());
        if (c.glow && look.glow) ExpectColor(*look.glow, *c.glow);
        EXPECT_EQ(look.blended, c.blended);
    }
}
