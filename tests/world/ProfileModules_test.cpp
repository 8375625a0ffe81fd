// The quality modules a profile applies to the engine, the module setup that selects them, and the game's
// profile table.
#include <typeindex>

#include "QualityRig.h"
#include "world/quality/AAModule.h"
#include "world/quality/CameraSettings.h"
#include "world/quality/FlareModule.h"
#include "world/quality/FogModule.h"
#include "world/quality/GeometryModule.h"
#include "world/quality/PostProcessModule.h"
#include "world/quality/ScreenModule.h"
#include "world/quality/ShaderModule.h"
#include "world/quality/ShadowModule.h"
#include "world/quality/TextureModule.h"
#include "world/quality/ZavSequencerModule.h"

TEST(ProfileModules, ApplyingAProfilePutsItsModulesIntoTheEngine)
{
    QualityRig rig;
    auto aa = std::make_shared<AAModule>();
    // The filter is chosen but antialiasingEnabled is left alone, so the first apply gives one
    // sample; the 4 appears only once the flag is set and the profile is applied again.
    aa->aaFilter = AAModule::AAFilter::x4;
    auto fog = std::make_shared<FogModule>();
    fog->fogEnabled = true;
    fog->fogMode = FogMode::Exponential;
    fog->fogDensity = 0.02f;
    // This end distance is there to be ignored: in exponential mode the density governs the fog,
    // and the engine's 300 stays.
    fog->fogEndDistance = 999.0f;
    auto geometry = std::make_shared<GeometryModule>();
    geometry->lodBias = 1.5f;
    auto shader = std::make_shared<ShaderModule>();
    shader->shaderLOD = 300;
    auto shadow = std::make_shared<ShadowModule>();
    shadow->shadows = ShadowQuality::HardOnly;
    shadow->shadowResolution = ShadowResolution::High;
    shadow->shadowDistance = 70.0f;
    auto texture = std::make_shared<TextureModule>();
    // masterTextureLimit counts halvings of the texture size, so a quarter of the resolution
    // becomes 2.
    texture->textureQuality = TextureModule::TextureQuality::QuarterRes;
    texture->anisotropicSetup = AnisotropicFiltering::ForceEnable;
    PerformanceTable table;
    auto profile = std::make_shared<Profile>();
    profile->modules = {aa, fog, geometry, shader, shadow, texture, std::make_shared<PostProcessModule>()};
    table.profiles = {profile};
    // Both keywords are switched on first, because the default PostProcessModule at the end of the
    // list is expected to clear them; without this the checks would pass on untouched keywords.
    rig.world->shaderGlobals().EnableKeyword(PostProcessModule::kLutKeyword);
    rig.world->shaderGlobals().EnableKeyword(PostProcessModule::kVignetteKeyword);

    table.ApplyProfile(profile.get());
    // quality is a reference to the live settings, so it shows the result of the second
    // ApplyProfile too, without being fetched again.
    const QualitySettings& quality = rig.world->quality();
    EXPECT_EQ(quality.antiAliasing, 1) << "a disabled filter means one sample";
    EXPECT_FLOAT_EQ(quality.lodBias, 1.5f);
    EXPECT_EQ(quality.masterTextureLimit, 2);
    EXPECT_EQ(quality.anisotropicFiltering, AnisotropicFiltering::ForceEnable);
    EXPECT_EQ(quality.shadows, ShadowQuality::HardOnly);
    EXPECT_EQ(quality.shadowResolution, ShadowResolution::High);
    EXPECT_FLOAT_EQ(quality.shadowDistance, 70.0f);
    EXPECT_EQ(rig.world->shaderGlobals().globalMaximumLOD(), 300);
    EXPECT_TRUE(rig.world->settings().fog);
    EXPECT_FLOAT_EQ(rig.world->settings().fogDensity, 0.02f);
    EXPECT_FLOAT_EQ(rig.world->settings().fogEndDistance, 300.0f) << "exponential fog keeps the distances";
    EXPECT_FALSE(rig.world->shaderGlobals().IsKeywordEnabled(PostProcessModule::kLutKeyword));
    EXPECT_FALSE(rig.world->shaderGlobals().IsKeywordEnabled(PostProcessModule::kVignetteKeyword));

    aa->antialiasingEnabled = true;
    table.ApplyProfile(profile.get());
    EXPECT_EQ(quality.antiAliasing, 4);
}

TEST(ProfileModules, TheScreenModuleScalesTheStartResolutionRoundingHalvesToEven)
{
    struct Case {
        float scale;
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // 1125 * 0.5 = 562.5 goes to the even 562, where rounding halves up would give 563. The other
    // sizes come out whole, such as 2400 * 0.75 = 1800.
    for (const Case& c : {Case{0.75f, 2400, 1080, 1800, 810}, Case{0.5f, 1125, 2436, 562, 1218},
                          Case{1.0f, 1280, 720, 1280, 720}}) {
        QualityRig rig;
        // The size must be set, and a frame run, before Manager() is called, because the manager
        // records the start resolution from which the module scales.
        rig.world->screen().SetSize(c.width, c.height);
        rig.game->frames(1);
        PerformanceManager& manager = rig.Manager();
        ScreenModule module;
        module.renderScale = c.scale;
        module.Apply();
        // Scaling the last result instead would turn 2400 into 1800 and then 1350.
        module.Apply();   // from the start size, not from the last scaled one
        EXPECT_EQ(rig.world->screen().width(), c.expectedWidth);
        EXPECT_EQ(rig.world->screen().height(), c.expectedHeight);
        EXPECT_EQ(manager.initialResolution.width, c.width);
    }
    // Manager() is not called on this rig, so there is no start resolution to scale from and the
    // width stays at 1920 instead of becoming 960.
    QualityRig rig;
    ScreenModule module;
    module.renderScale = 0.5f;
    module.Apply();
    EXPECT_EQ(rig.world->screen().width(), 1920) << "nothing without a profile manager";
}

// An unselected module is neither applied nor found; a setup entry whose module is of another type ends the
// search with none.
TEST(ProfileModules, TheModuleSetupDecidesWhatTakesPart)
{
    QualityRig rig;
    PerformanceManager& manager = rig.Manager();
    auto geometry = std::make_shared<GeometryModule>();
    geometry->lodBias = 3.0f;
    auto profile = std::make_shared<Profile>();
    profile->modules = {geometry, std::make_shared<FlareModule>(), std::make_shared<ActionPhaseModule>()};
    manager.performanceTable->profiles = {profile};
    manager.performanceTable->moduleSetup = std::make_shared<ModuleSetup>();
    // Set side by side with the module list, the first entry switches geometry off, the second
    // names CameraSettings where the profile holds a FlareModule, and the third matches.
    // FlareModule has no entry of its own, so it is not found although the profile holds it.
    manager.performanceTable->moduleSetup->fullModuleConfiguration = {
        {std::type_index(typeid(GeometryModule)), false},
        {std::type_index(typeid(CameraSettings)), true},
        {std::type_index(typeid(ActionPhaseModule)), true},
    };
    manager._SetProfile(0);
    EXPECT_FLOAT_EQ(rig.world->quality().lodBias, 1.0f);
    EXPECT_EQ(manager.GetModule<GeometryModule>(), nullptr);
    EXPECT_EQ(manager.GetModule<CameraSettings>(), nullptr);
    EXPECT_EQ(manager.GetModule<FlareModule>(), nullptr);
    EXPECT_NE(manager.GetModule<ActionPhaseModule>(), nullptr);
}
