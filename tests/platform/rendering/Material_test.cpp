/*
 * Tests who owns a material and where a drawn value comes from. Renderers start out sharing one
 * material; asking a renderer for its own makes a private copy, whereas a property block changes
 * the look of one renderer without any copy. Ownership is checked through weak pointers and use
 * counts, drawn colours through the recorded camera view after a frame, and the lookup order by
 * resolving values on a draw item built by hand. The remaining tests cover property ids, copying
 * and finding shaders by name.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace {

// Inheriting the scene fixture lets the tests call its helpers directly, and each test gets a
// fresh scene because the test framework constructs the fixture anew.
struct Materials : ::testing::Test, RenderFixture {};

// Returns the first draw with that name, or null when the object was not drawn. The pointer leads
// into the view's own list, so it must not outlive that list.
const RecordedDraw* DrawOf(const RecordedView& view, const std::string& objectName)
{
    for (const RecordedDraw& draw : view.draws) {
        if (draw.objectName == objectName) return &draw;
    }
    return nullptr;
}

}  // namespace

TEST_F(Materials, OwnCopyIsMadeOnceAndFreedWithItsLastHolder)
{
    auto shared = NewMaterial("Paint", Color::white());
    MeshRenderer& first = AddCube("First", {0, 0, 0}, shared);
    MeshRenderer& second = AddCube("Second", {0, 0, 0}, shared);

    // A weak pointer watches the copy without keeping it alive, so expired() tells whether the
    // renderer has let go of it. A shared pointer here would hold the copy and spoil the use count
    // below.
    std::weak_ptr<Material> copy = first.material();
    ASSERT_FALSE(copy.expired());
    EXPECT_NE(copy.lock(), shared);
    EXPECT_EQ(copy.lock()->name(), "Paint (Instance)");
    for (int i = 0; i < 100; ++i) first.material()->SetColor(Color::black());   // repeated writes: one copy
    EXPECT_EQ(first.material(), copy.lock());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(second.sharedMaterial(), shared);

    first.SetSharedMaterial(shared);   // assigning drops the copy
    EXPECT_TRUE(copy.expired());
    EXPECT_FALSE(first.hasOwnMaterial());

    // Every round makes a new copy through material(), which the next SetMaterial has to release;
    // the count taken after the loop shows that only one holder is left for the latest copy.
    for (int i = 0; i < 50; ++i) {     // apply, edit, re-apply: each copy goes with the next assignment
        first.SetMaterial(shared);
        first.material()->SetFloat("_Glossiness", static_cast<float>(i));
    }
    copy = first.material();
    EXPECT_EQ(copy.use_count(), 1);    // held by the renderer only
    // The object goes at once, without a frame in between, so its material copy must already be
    // freed on the next line.
    engine().DestroyImmediate(first.gameObject());
    EXPECT_TRUE(copy.expired());
    EXPECT_EQ(shared.use_count(), 2);  // the test and the second renderer
}

TEST_F(Materials, PropertyBlockOverridesOneRendererOnly)
{
    AddCamera("Camera");
    auto shared = NewMaterial("Paint", Color{1, 1, 1, 1});
    MeshRenderer& tinted = AddCube("Tinted", {-1, 0, 0}, shared);
    AddCube("Plain", {1, 0, 0}, shared);

    MaterialPropertyBlock block;
    block.SetColor("_Color", Color{1, 0, 0, 1});
    tinted.SetPropertyBlock(block);
    harness.frames(1);

    const RecordedView& view = *ViewOf("Camera");
    EXPECT_EQ(DrawOf(view, "Tinted")->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(DrawOf(view, "Plain")->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(DrawOf(view, "Tinted")->materialName, "Paint");   // no copy was made
    EXPECT_FALSE(tinted.hasOwnMaterial());

    MaterialPropertyBlock readBack;
    tinted.GetPropertyBlock(readBack);
    EXPECT_FLOAT_EQ(readBack.GetFloat("_AlphaCrossFade"), 0.0f);   // absent reads as 0
    EXPECT_EQ(readBack.GetColor("_Color"), (Color{1, 0, 0, 1}));

    tinted.ClearPropertyBlock();
    harness.frames(1);
    EXPECT_EQ(DrawOf(*ViewOf("Camera"), "Tinted")->color, (Color{1, 1, 1, 1}));
}

TEST_F(Materials, ValuesResolveBlockThenMaterialThenShaderThenGlobal)
{
    auto material = NewMaterial("Paint");
    // The item refers to the material and the block by plain pointers, so both must outlive it. It
    // also means that later edits to either one show up in the next lookup without rebuilding the
    // item.
    DrawItem item;
    item.material = material.get();
    MaterialPropertyBlock block;
    item.properties = &block;
    ShaderGlobals& globals = world->shaderGlobals();

    EXPECT_EQ(ResolveFloat(item, &globals, "_Glossiness"), 0.5f);   // the shader's default
    EXPECT_EQ(ResolveFloat(item, &globals, "_LodBias"), std::nullopt);
    globals.SetGlobalFloat("_LodBias", 2.0f);
    // Both names now have a global value, but only _LodBias shows it. _Glossiness is declared by
    // the shader, and its default of 0.5 hides the global 9.
    globals.SetGlobalFloat("_Glossiness", 9.0f);
    EXPECT_EQ(ResolveFloat(item, &globals, "_LodBias"), 2.0f);
    EXPECT_EQ(ResolveFloat(item, &globals, "_Glossiness"), 0.5f);
    material->SetFloat("_Glossiness", 0.8f);
    EXPECT_EQ(ResolveFloat(item, &globals, "_Glossiness"), 0.8f);
    // The material still holds 0.8 and the global 9; the block is asked first, so 0.1 wins.
    block.SetFloat("_Glossiness", 0.1f);
    EXPECT_EQ(ResolveFloat(item, &globals, "_Glossiness"), 0.1f);
}

TEST_F(Materials, NamedValuesAndIds)
{
    auto material = NewMaterial("Paint");
    const int id = PropertyToID("_SpecSmoothness");
    EXPECT_EQ(PropertyToID("_SpecSmoothness"), id);
    EXPECT_NE(PropertyToID("_SpecSmoothnes"), id);   // both spellings are separate properties
    EXPECT_EQ(PropertyName(id), "_SpecSmoothness");
    // One value is written by id and read by name, the other the opposite way round, so both
    // routes must reach the same entry while the two spellings stay apart.
    material->SetFloat(id, 0.25f);
    material->SetFloat("_SpecSmoothnes", 0.75f);
    EXPECT_FLOAT_EQ(material->GetFloat("_SpecSmoothness"), 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat(PropertyToID("_SpecSmoothnes")), 0.75f);

    EXPECT_TRUE(material->HasProperty("_MainTex"));    // declared by the shader
    EXPECT_FALSE(material->HasProperty("_Cube1"));
    material->SetInt("_Mode", 3);
    EXPECT_FLOAT_EQ(material->GetFloat("_Mode"), 3.0f);
    // Scale and offset share one vector named after the texture with _ST added: x and y hold the
    // scale (2, 3), z and w the offset (0.5, 0.25).
    material->SetTextureScale("_MainTex", {2, 3});
    material->SetTextureOffset("_MainTex", {0.5f, 0.25f});
    EXPECT_EQ(material->GetVector("_MainTex_ST"), Vector4(2, 3, 0.5f, 0.25f));

    EXPECT_EQ(material->renderQueue(), RenderQueue::Geometry);
    material->SetRenderQueue(3100);
    material->EnableKeyword("ZAV_LUT");
    // The copy takes over the queue, the keywords and the values, and from then on is independent:
    // writing 1.0 to it leaves 0.25 in the source.
    Material copy(*material);
    EXPECT_EQ(copy.renderQueue(), 3100);
    EXPECT_TRUE(copy.IsKeywordEnabled("ZAV_LUT"));
    EXPECT_FLOAT_EQ(copy.GetFloat("_SpecSmoothness"), 0.25f);
    copy.SetFloat("_SpecSmoothness", 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_SpecSmoothness"), 0.25f);
    // -1 drops the material's own queue, so the value reported before 3100 was set comes back.
    material->SetRenderQueue(-1);
    EXPECT_EQ(material->renderQueue(), RenderQueue::Geometry);
}

TEST_F(Materials, ShaderLibraryFindsByName)
{
    EXPECT_NE(world->shaders().Find("Sprites/Default"), nullptr);
    // An unknown name gives null, not a substitute shader, so callers have to check the result.
    EXPECT_EQ(world->shaders().Find("No/Such/Shader"), nullptr);
    const auto fade = world->shaders().Find("ZAV/ZAV_Fade");   // the cameras' screen fade
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->HasProperty("fadeColor"));
    EXPECT_EQ(fade->tintProperty(), "fadeColor") << "its quad is drawn in the fade's colour";
    EXPECT_EQ(world->shaders().Find("Skybox/Cubemap")->GetTexturePropertyNames(), std::vector<std::string>{"_Tex"});
}
