// The scene components that follow the graphics profile: camera values, the shadow distance switch, tire marks,
// object groups, particle trimming, colour grading and the suns' shadows; the frame pacing service.
#include "QualityRig.h"
#include "frame/ManagerScenes.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/light.h"
#include "platform/particles.h"
#include "platform/shader_globals.h"
#include "platform/texture.h"
#include "vehicle/physics/TireMarksRenderer.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"
#include "world/quality/CameraSettings.h"
#include "world/quality/CameraSettingsInstance.h"
#include "world/quality/DisableGroupsPerfomanceProfile.h"
#include "world/quality/FlareModule.h"
#include "world/quality/GenerateNeturalLUT.h"
#include "world/quality/ManagerParticleQuality.h"
#include "world/quality/ParticleQuality.h"
#include "world/quality/PostProcessModule.h"
#include "world/quality/ShadowModule.h"
#include "world/quality/ShadowQualityController.h"
#include "world/quality/TireMarksQuality.h"
#include "world/quality/VsyncCount.h"
#include "world/quality/ZAV_LUT.h"

namespace {

using Profiles = PerformanceProfileRuntime::PerfomanceProfiles;

// Profile i: shadows off on Low, hard on Medium, soft above, each at 50 + 50 i metres; post-processing as given.
struct HookRig : QualityRig {
    // Profile 0 disables shadows at 50 m, profile 3 allows them all at 200 m, and sun flares come
    // only with 2 and 3. The camera module has the same values in the four profiles, so results
    // that differ from one profile to the next come from the shadow or flare modules.
    explicit HookRig(bool lut = false, bool vignette = false)
    {
        PerformanceManager& manager = Manager();
        for (int i = 0; i < 4; ++i) {
            auto shadow = std::make_shared<ShadowModule>();
            shadow->shadows = i == 0 ? ShadowQuality::Disable : i == 1 ? ShadowQuality::HardOnly : ShadowQuality::All;
            // The cast relies on the enum's values keeping step with the profile index; the light
            // test below counts on 1 being Medium and 3 being VeryHigh.
            shadow->shadowResolution = static_cast<ShadowResolution>(i);
            shadow->shadowDistance = 50.0f + 50.0f * static_cast<float>(i);
            auto post = std::make_shared<PostProcessModule>();
            post->postProcessEnabled = lut || vignette;
            post->ZAV_LUT_Enabled = lut;
            post->ZAV_Vignette_Enabled = vignette;
            auto camera = std::make_shared<CameraSettings>();
            camera->FarClipDistance = 321.0f;
            camera->depthTexture = DepthTextureMode::Depth;
            auto flares = std::make_shared<FlareModule>();
            flares->sunFlareEnabled = i >= 2;
            manager.performanceTable->profiles[static_cast<std::size_t>(i)]->modules = {shadow, post, camera, flares};
        }
    }
    // A change reaches one listener during _SetProfile and the rest one per frame, so the twelve
    // frames leave time for about a dozen components. A scene with more of them would need more
    // frames before its results are checked.
    void Profile(int index)
    {
        Manager()._SetProfile(index);
        game->frames(12);
    }
    float ShadowDistance() const { return world->quality().shadowDistance; }
};

}  // namespace

TEST(CameraSettingsInstance, TheProfilesCameraValuesReachEveryCameraAndOneListenerServesThemAll)
{
    HookRig rig;
    GameObject& first = rig.game->engine().CreateGameObject("CameraA");
    Camera& cameraA = first.AddComponent<Camera>();
    cameraA.SetFarClipPlane(77.0f);
    cameraA.SetFieldOfView(40.0f);
    first.AddComponent<FlareLayer>();
    first.AddComponent<CameraSettingsInstance>();
    rig.game->frames(1);
    EXPECT_FLOAT_EQ(cameraA.farClipPlane(), 77.0f) << "no profile in force: the scene's values stay";
    EXPECT_EQ(first.GetComponent<FlareLayer>(), nullptr) << "no flare module: no flare layer";

    GameObject& second = rig.game->engine().CreateGameObject("CameraB");
    Camera& cameraB = second.AddComponent<Camera>();
    second.AddComponent<CameraSettingsInstance>();
    rig.game->frames(1);
    EXPECT_EQ(rig.game->engine().FindObjectsOfType<AudioListener>().size(), 1u);

    struct Case {
        int profile;
        DepthTextureMode depth;
        bool flareLayer;
    };
    // The camera module asks for a depth texture on the four profiles, yet profile 0 expects None
    // because its shadows are disabled. Going back to 0 after 2 checks the way down as well: the
    // flare layer added for the sun flare has to be removed again.
    for (const Case c : {Case{0, DepthTextureMode::None, false}, Case{1, DepthTextureMode::Depth, false},
                         Case{2, DepthTextureMode::Depth, true}, Case{0, DepthTextureMode::None, false}}) {
        rig.Profile(c.profile);
        for (Camera* camera : {&cameraA, &cameraB}) {
            EXPECT_FLOAT_EQ(camera->farClipPlane(), 321.0f) << c.profile;
            EXPECT_EQ(camera->depthTextureMode(), c.depth) << "post-processing off resets, shadows off stay off";
            EXPECT_EQ(camera->gameObject().GetComponent<FlareLayer>() != nullptr, c.flareLayer) << c.profile;
        }
    }
    EXPECT_FLOAT_EQ(cameraA.fieldOfView(), 40.0f) << "the reset keeps the scene's field of view";
    EXPECT_EQ(rig.game->engine().FindObjectsOfType<AudioListener>().size(), 1u);
}

TEST(ShadowQualityController, HdProfilesDriveWithTheInGameDistanceAndPhotoModeTakesTheProfiles)
{
    HookRig rig;
    GameObject& object = rig.game->engine().CreateGameObject("Shadows");
    auto& controller = object.AddComponent<ShadowQualityController>();
    controller.amount = 30.0f;
    // The distance is static, so it is shared between controllers and keeps its value after a
    // test; it is set here rather than taken from whatever ran before.
    ShadowQualityController::ingameShadowDistance = 30.0f;
    for (int profile : {0, 1}) {
        rig.Profile(profile);
        // No profile in this rig uses 123 (theirs are 50, 100, 150 and 200), so finding it
        // unchanged after both calls shows that neither wrote a distance.
        rig.world->quality().shadowDistance = 123.0f;
        ShadowQualityController::SetShadowQuality(false);
        ShadowQualityController::SetShadowQuality(true);
        EXPECT_FLOAT_EQ(rig.ShadowDistance(), 123.0f) << "SD profile " << profile << " is left to its module";
    }
    rig.Profile(3);
    EXPECT_FLOAT_EQ(rig.ShadowDistance(), 30.0f);
    ShadowQualityController::SetShadowQuality(false);
    EXPECT_FLOAT_EQ(rig.ShadowDistance(), 200.0f) << "photo mode shows the profile's distance";
    ShadowQualityController::SetShadowQuality(true);
    EXPECT_FLOAT_EQ(rig.ShadowDistance(), 30.0f);
    object.SetActive(false);
    EXPECT_FLOAT_EQ(rig.ShadowDistance(), 200.0f) << "leaving the scene gives the profile's distance back";
}

TEST(PerformanceProfileRuntime, RowsApplyOnlyWhereTheyMatchTheProfileInForce)
{
    HookRig rig;
    Engine& engine = rig.game->engine();
    GameObject& car = engine.CreateGameObject("Car");
    TireMarksRenderer& marks = car.AddComponent<TireMarksRenderer>();
    TireMarksRenderer& extra = engine.CreateGameObject("Trailer").AddComponent<TireMarksRenderer>();
    auto& tires = car.AddComponent<TireMarksQuality>();
    tires.tireMarks = {marks, nullptr};
    tires.tireMarks_extra = {extra};
    // The only row is for Medium, with a budget of 42; the second list gets 42 / 4 = 10.5, cut to
    // 10.
    tires.perfomanceConfig = {{Profiles::Medium, 42, 0.3f}};

    std::vector<GameObject*> objects;
    auto& groups = engine.CreateGameObject("Groups").AddComponent<DisableGroupsPerfomanceProfile>();
    for (int i = 0; i < 3; ++i) {
        objects.push_back(&engine.CreateGameObject("Group"));
        groups.disabledGameObjects.emplace_back(objects.back());
    }
    // The rows are built from the list of objects, so it has to be filled first: three objects
    // give the Low row an array of three false values, as checked at the end.
    groups.Reset();
    groups.OnValidate();
    groups.perfomanceConfig.resize(2);   // Low and Medium only
    groups.perfomanceConfig[1].enabledArray = {false, true};   // shorter than the list
    // The order matters: High comes first, while the objects and marks still hold their starting
    // values, so the effect of a wrongly chosen row would show.
    rig.Profile(2);
    EXPECT_TRUE(objects[0]->activeSelf()) << "no row for High: untouched";
    EXPECT_EQ(marks.MAX_MARKS_TO_CLEAR, 0) << "no row for High: no budget given";

    rig.Profile(1);
    EXPECT_FALSE(objects[0]->activeSelf());
    EXPECT_TRUE(objects[1]->activeSelf());
    EXPECT_TRUE(objects[2]->activeSelf()) << "past the row's array: untouched";
    EXPECT_EQ(groups.perfomanceConfig[0].enabledArray, std::vector<bool>(3, false));
    EXPECT_EQ(marks.maxMarks, 42);
    EXPECT_EQ(extra.maxMarks, 10) << "the extra marks take a quarter, rounded down";
}

TEST(ManagerParticleQuality, EmittersOfALaterSectorAreTrimmedWhenItLoads)
{
    HookRig rig;
    Engine& engine = rig.game->engine();
    // The row cuts the particles to 8 and turns emission off, but only on Low, which is why the
    // test goes to profile 0 before it looks at the results.
    const auto addEmitter = [&engine] {
        GameObject& object = engine.CreateGameObject("Smoke");
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        auto& quality = object.AddComponent<ParticleQuality>();
        quality.overrideMaxParticles = true;
        quality.overrideShouldEmmit = true;
        quality.perfomanceConfig = {{Profiles::Low, 1.0f, 1.0f, 8, false}};
        return &system;
    };
    ParticleSystem* early = addEmitter();
    engine.CreateGameObject("Manager").AddComponent<ManagerParticleQuality>();
    rig.Profile(0);
    EXPECT_EQ(early->main.maxParticles, 8);
    EXPECT_FALSE(early->emission.enabled);

    // This emitter appears after the profile change, so nothing tells it about Low: it keeps 1000
    // particles until the zone event makes the manager trim again, without a new profile change.
    ParticleSystem* late = addEmitter();
    rig.game->frames(1);
    EXPECT_EQ(late->main.maxParticles, 1000);
    ManagerScenes::OnZoneLoaded.Raise(Zone::City);
    EXPECT_EQ(late->main.maxParticles, 8);
    EXPECT_FALSE(late->emission.enabled);

    // This object has no ParticleSystem. The pass must log its name and go on rather than fail.
    GameObject& bare = engine.CreateGameObject("Bare");
    bare.AddComponent<ParticleQuality>().perfomanceConfig = {{Profiles::Low}};
    ManagerScenes::OnZoneLoaded.Raise(Zone::City);
    EXPECT_TRUE(engine.log().Contains("ParticleQuality has no emmiter Bare"));
}

TEST(ZAV_LUT, TheProfilesPostProcessRowDecidesGradingAndVignette)
{
    HookRig rig(false, true);   // the vignette alone
    ShaderGlobals& globals = rig.world->shaderGlobals();
    rig.Profile(0);
    // The keyword is switched on by hand between two profiles, so that finding it off shows the
    // change to 1 cleared it. Setting 0 again would change nothing.
    globals.EnableKeyword("ZAV_LUT");
    rig.Profile(1);
    EXPECT_FALSE(globals.IsKeywordEnabled("ZAV_LUT")) << "no grading component: the profile switches both off";
    EXPECT_FALSE(globals.IsKeywordEnabled("ZAV_VIG"));

    ZAV_LUT& lut = rig.game->engine().CreateGameObject("Grading").AddComponent<ZAV_LUT>();
    lut.lutNeutralTexture = GenerateNeturalLUT::CreateIdentityLut(4);
    // A table of size 4 lies flat as four slices of 4 by 4, so 16 by 4 pixels. The graded texture
    // also starts as the current one, so the neutral texture found in _LUT afterwards must have
    // replaced it.
    lut.lutTexture = std::make_shared<Texture2D>(16, 4);
    lut.currentLutTexture = lut.lutTexture;
    rig.game->frames(1);
    rig.Profile(2);
    EXPECT_FALSE(globals.IsKeywordEnabled("ZAV_LUT"));
    EXPECT_TRUE(globals.IsKeywordEnabled("ZAV_VIG"));
    EXPECT_EQ(globals.GetGlobalTexture("_LUT"), lut.lutNeutralTexture);
    EXPECT_FLOAT_EQ(globals.GetGlobalFloat("_VigSurface"), 0.2f);
}

TEST(LightMapSwitcher, TheProfilesShadowModuleDecidesTheSunsShadows)
{
    HookRig rig;
    Engine& engine = rig.game->engine();
    auto& switcher = engine.CreateGameObject("Switcher").AddComponent<LightMapGlobalSwitcherHD>();
    Light& sun = engine.CreateGameObject("Sun").AddComponent<Light>();
    sun.SetType(LightType::Directional);
    switcher.realTimeEnvironmetLight = sun;
    rig.game->frames(1);
    struct Case {
        int profile;
        LightShadows shadows;
        LightShadowResolution resolution;
    };
    // The second case has to follow the first: with shadows disabled the resolution is not
    // written, so the Medium from profile 1 is still there although profile 0 carries the value 0.
    for (const Case c : {Case{1, LightShadows::Hard, LightShadowResolution::Medium},
                         Case{0, LightShadows::None, LightShadowResolution::Medium},
                         Case{3, LightShadows::Soft, LightShadowResolution::VeryHigh}}) {
        rig.Profile(c.profile);
        EXPECT_EQ(sun.shadows(), c.shadows) << c.profile;
        EXPECT_EQ(sun.shadowResolution(), c.resolution) << c.profile;
    }
}

TEST(VsyncCount, StartingPacesFramesByTheTargetRateAndKeepsTheDisplayAwake)
{
    QualityRig rig;
    // The starting values differ from the expected 0 and 60, so the checks can pass only if the
    // service wrote them.
    rig.world->quality().vSyncCount = 1;
    rig.game->engine().SetTargetFrameRate(30);
    VsyncCount& service = rig.game->Spawn<VsyncCount>();
    int calls = 0;
    // No frame runs between this call and the checks, so the service must be READY and have called
    // back once by the time Initialize returns.
    service.Initialize([&calls] { ++calls; });
    EXPECT_EQ(rig.world->quality().vSyncCount, 0);
    EXPECT_EQ(rig.game->engine().targetFrameRate(), 60);
    EXPECT_EQ(rig.world->screen().sleepTimeout(), Screen::kNeverSleep);
    EXPECT_TRUE(service.initialized());
    EXPECT_EQ(service.pluginState(), PluginState::READY);
    EXPECT_EQ(calls, 1);
}
