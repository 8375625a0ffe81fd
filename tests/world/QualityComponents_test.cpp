// The smaller quality pieces: texture detail levels, the sun flare cross-fade, shader warm-ups, the unique-object
// guard, the memory watcher, the hardware tier and the neutral colour table file.
#include <limits>

#include "QualityRig.h"
#include "platform/files.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/png.h"
#include "platform/resources.h"
#include "platform/shader.h"
#include "platform/texture.h"
#include "world/quality/AndroidMemoryManagerAPI.h"
#include "world/quality/FlareModule.h"
#include "world/quality/FlareTransition.h"
#include "world/quality/GenerateNeturalLUT.h"
#include "world/quality/GraphicQualitySetting.h"
#include "world/quality/LODTextureManager.h"
#include "world/quality/TextureLoader.h"
#include "world/quality/Unique.h"
#include "world/quality/WarmUpShaderVariants.h"
#include "world/quality/WarmUpShaderVariantsHD.h"

namespace {

std::shared_ptr<Material> NewMaterial(const std::string& name)
{
    auto material = std::make_shared<Material>(std::make_shared<Shader>("Lit"));
    material->SetName(name);
    return material;
}

std::shared_ptr<Texture2D> NewTexture(const std::string& name)
{
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetName(name);
    return texture;
}

}  // namespace

TEST(TextureDetail, CleanResourcePathKeepsTheNameBetweenTheResourcesFolderAndTheExtension)
{
    struct Case {
        const char* path;
        const char* name;
    };
    // The last Resources folder in the path counts, so "Assets/Resources/A/Resources/b.tga" gives
    // "b" and not "A/Resources/b". Without such a folder the path stays whole apart from its
    // extension. A path that is only an extension, or empty, gives an empty name.
    for (const Case c : {Case{"Assets/Art/Resources/Cars/body_d.png", "Cars/body_d"},
                         Case{"Assets/Resources/A/Resources/b.tga", "b"},
                         Case{"Assets/Textures/road.png", "Assets/Textures/road"},
                         Case{"Resources/plain", "plain"},
                         Case{".png", ""},
                         Case{"", ""}}) {
        EXPECT_EQ(TextureLoader::CleanResourcePath(c.path), c.name) << c.path;
    }
}

TEST(TextureDetail, ALoaderDropsListsAboveTheLevelAndReloadsThoseAtOrBelowItOnce)
{
    QualityRig rig;
    Resources& resources = Resources::Of(rig.game->engine());
    const auto detail = NewTexture("Cars/detail");
    // The key is what CleanResourcePath makes of "Assets/Resources/Cars/detail.png" in the list
    // below; under another key the loader would not find the texture.
    resources.Register("Cars/detail", detail);
    GameObject& car = rig.game->engine().CreateGameObject("Car");
    MeshRenderer& renderer = car.AddComponent<MeshRenderer>();
    const auto material = NewMaterial("Paint");
    const auto base = NewTexture("base");
    material->SetTexture("_MainTex", base);
    renderer.SetSharedMaterial(material);
    TextureLoader& loader = car.AddComponent<TextureLoader>();
    // The first number of an entry is the level it starts from. At 200 the list for 100 is kept
    // and the one for 400 dropped; at 600 both are in reach and _DetailTex is loaded.
    loader.LODTextureList = {{100, {{"_MainTex", ""}}}, {400, {{"_DetailTex", "Assets/Resources/Cars/detail.png"}}}};
    rig.game->frames(1);

    TextureLoader::UpdateLOD(200);
    EXPECT_EQ(material->GetTexture("_MainTex"), base) << "an entry without a path keeps its texture";
    EXPECT_EQ(material->GetTexture("_DetailTex"), nullptr);
    TextureLoader::UpdateLOD(600);
    EXPECT_EQ(material->GetTexture("_DetailTex"), detail);
    material->SetTexture("_DetailTex", nullptr);
    TextureLoader::UpdateLOD(600);
    EXPECT_EQ(material->GetTexture("_DetailTex"), nullptr) << "the same level again does nothing";
    EXPECT_EQ(TextureLoader::CurrentLOD(), 600);
}

TEST(TextureDetail, TheManagerDropsEveryTextureOffAtTheLevelOncePerMaterialProperty)
{
    QualityRig rig;
    Resources& resources = Resources::Of(rig.game->engine());
    const auto road = NewMaterial("Road");
    for (const char* field : {"_MainTex", "_BumpMap", "_Mask"}) road->SetTexture(field, NewTexture(field));
    resources.Register("Road", road);

    LODTextureManager manager;
    LODTextureManager::SharedMaterialRefs refs{"Road", "Assets/Road.mat", "Lit", {}};
    // Of the four flags, only the first separates _Mask, which stays at level 100, from the two
    // textures that go. The second differs between _MainTex and _BumpMap and makes no difference
    // at this level.
    refs.LODTextures = {{"_MainTex", "a", "", false, true, true, true},
                        {"_BumpMap", "b", "", false, false, true, true},
                        {"_Mask", "c", "", true, true, true, true}};
    manager._AddresableMaterialsRefs = {refs, {"Gone", "Assets/Gone.mat", "Lit", {{"_MainTex", "d", ""}}}};

    manager.UpdateLOD(300);
    EXPECT_NE(road->GetTexture("_MainTex"), nullptr) << "300 is no level";
    EXPECT_TRUE(manager._UnloadedMaterials.empty());

    manager.UpdateLOD(100);
    EXPECT_EQ(road->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(road->GetTexture("_BumpMap"), nullptr) << "a second texture of the same material goes too";
    EXPECT_NE(road->GetTexture("_Mask"), nullptr);
    // Pairs of material and property are counted, not materials: _MainTex and _BumpMap of Road,
    // and _MainTex of Gone.
    EXPECT_EQ(manager._UnloadedMaterials.size(), 3u) << "the missing material is recorded as well";

    road->SetTexture("_BumpMap", NewTexture("again"));
    manager.UpdateLOD(200);
    EXPECT_NE(road->GetTexture("_BumpMap"), nullptr) << "a pair is handled once";
}

namespace {

// Profile 2 is in force before the component exists, so its flare module decides from the start
// whether the flares take part. The flares begin with brightness 2 and fade speed 3, the base
// values from which the tests' numbers follow.
struct FlareRig : QualityRig {
    explicit FlareRig(bool sunFlare)
    {
        auto module = std::make_shared<FlareModule>();
        module->sunFlareEnabled = sunFlare;
        Manager().performanceTable->profiles[2]->modules = {module};
        Manager()._SetProfile(2);
        GameObject& owner = game->engine().CreateGameObject("Flares");
        // The owner is inactive while its four flares are assigned, so the component starts
        // working only after SetActive(true), when none of them is missing.
        owner.SetActive(false);
        transition = &owner.AddComponent<FlareTransition>();
        // This order fixes the indices used by the tests: 0 day, 1 afternoon, 2 night, 3 sunrise.
        FlareTransition::FlareCfg* cfgs[] = {&transition->dayFlare, &transition->afternoonFlare,
                                             &transition->nightFlare, &transition->sunriseFlare};
        for (int i = 0; i < 4; ++i) {
            GameObject& object = game->engine().CreateGameObject("Flare" + std::to_string(i));
            flares[i] = &object.AddComponent<LensFlare>();
            flares[i]->SetBrightness(2.0f);
            flares[i]->SetFadeSpeed(3.0f);
            cfgs[i]->lensFlare = flares[i];
        }
        owner.SetActive(true);
        game->frames(2);
    }
    bool Active(int i) const { return flares[i]->gameObject().activeSelf(); }
    FlareTransition* transition = nullptr;
    LensFlare* flares[4] = {};
};

}  // namespace

TEST(FlareTransition, NeighbouringFlaresShareTheBrightnessAndTheRestAreOff)
{
    FlareRig rig(true);
    struct Case {
        float n;
        // The marker is needed because an active flare can have brightness 0, as flare 3 has at n
        // = 1.
        std::array<float, 4> brightness;   // -1: inactive
    };
    // The flares stand a quarter apart in n and wrap around. 0.125 is halfway from flare 0 to
    // flare 1, so both get 2 * 0.5 = 1; 0.625 lies midway between 2 and 3. At 0.25 flare 1 has the
    // full 2, and at 1 the cycle is back at flare 0.
    for (const Case c : {Case{0.125f, {1.0f, 1.0f, -1.0f, -1.0f}}, Case{0.25f, {-1.0f, 2.0f, -1.0f, -1.0f}},
                         Case{0.625f, {-1.0f, -1.0f, 1.0f, 1.0f}}, Case{1.0f, {2.0f, -1.0f, -1.0f, 0.0f}}}) {
        rig.transition->UpdateFlares(c.n, 1.0f);
        for (int i = 0; i < 4; ++i) {
            const float expected = c.brightness[static_cast<std::size_t>(i)];
            EXPECT_EQ(rig.Active(i), expected >= 0.0f) << c.n << " flare " << i;
            if (expected >= 0.0f) {
                EXPECT_FLOAT_EQ(rig.flares[i]->brightness(), expected) << c.n << " flare " << i;
            }
        }
    }
    // The second argument divides the fade speed: 3 / 0.5 = 6. At 0 the division has no usable
    // result, so the largest float stands in for an instant fade.
    rig.transition->UpdateFlares(0.125f, 0.5f);
    EXPECT_FLOAT_EQ(rig.flares[0]->fadeSpeed(), 6.0f);
    rig.transition->UpdateFlares(0.125f, 0.0f);
    EXPECT_EQ(rig.flares[0]->fadeSpeed(), std::numeric_limits<float>::max()) << "paused: instant";
    EXPECT_EQ(rig.flares[1]->fadeSpeed(), 3.4028235e38f);
}

TEST(FlareTransition, AProfileWithoutTheSunFlareSwitchesAllFourOffAndTheFrameLeavesThemOff)
{
    FlareRig rig(false);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(rig.Active(i)) << i;
    rig.game->frames(3);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(rig.Active(i)) << i;

    rig.manager->performanceTable->profiles[3]->modules = {std::make_shared<FlareModule>()};
    static_cast<FlareModule&>(*rig.manager->performanceTable->profiles[3]->modules[0]).sunFlareEnabled = true;
    rig.manager->_SetProfile(3);
    rig.game->frames(12);
    EXPECT_TRUE(FlareTransition::_shouldLoadFlares);
}

TEST(WarmUpShaderVariants, OnlyTheListedProfilesWarmUpAndOnlyOnce)
{
    QualityRig rig;
    PerformanceManager& manager = rig.Manager();
    using P = PerformanceProfileRuntime::PerfomanceProfiles;
    // Of these only 2, High, is in the warm-up list. The profile is set before the component is
    // spawned, so each new component starts under the profile it is judged by.
    for (int profile : {0, 1, 2}) {
        manager._SetProfile(profile);
        rig.game->frames(12);
        WarmUpShaderVariants& warmUp = rig.game->Spawn<WarmUpShaderVariants>();
        warmUp.collection = std::make_shared<ShaderVariantCollection>();
        warmUp.warmUpProfiles = {P::High, P::Ultra};
        rig.game->frames(1);
        EXPECT_FALSE(warmUp.collection->isWarmedUp()) << "one frame after the start: " << profile;
        rig.game->frames(1);
        EXPECT_EQ(warmUp.collection->isWarmedUp(), profile == 2) << profile;
    }

    // Profile 2 is still in force from the last turn of the loop. A loaded object of another type
    // is ignored, and a real collection is warmed up during the call, with no frame in between.
    WarmUpShaderVariantsHD& fromPack = rig.game->Spawn<WarmUpShaderVariantsHD>();
    fromPack.warmUpProfiles = {P::High};
    fromPack.OnObjectLoaded(std::make_shared<Shader>("not a collection"));
    EXPECT_EQ(fromPack.collection, nullptr);
    const auto collection = std::make_shared<ShaderVariantCollection>();
    fromPack.OnObjectLoaded(collection);
    EXPECT_TRUE(collection->isWarmedUp());
}

TEST(Unique, ASecondCopyIsGoneByTheEndOfTheFrameThatMadeIt)
{
    QualityRig rig;
    Unique& first = rig.game->Spawn<Unique>();
    rig.game->frames(1);
    rig.game->Spawn<Unique>();
    rig.game->frames(1);
    const auto left = rig.game->engine().FindObjectsOfType<Unique>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front(), &first);
}

TEST(AndroidMemoryManagerAPI, AnswersFromTheSystemAndUnknownWhenTheWatcherFails)
{
    QualityRig rig;
    // The total can be compared exactly, but available memory may change between two readings, so
    // it is only required to be positive.
    const MemoryStatus system = Device::ReadMemoryStatus();
    EXPECT_EQ(AndroidMemoryManagerAPI::GetTotalMemory(), system.totalBytes);
    EXPECT_GT(AndroidMemoryManagerAPI::GetAvailableMemory(), 0);
    EXPECT_TRUE(AndroidMemoryManagerAPI::initialized);
    EXPECT_EQ(AndroidMemoryManagerAPI::ToMb(3 * 1024 * 1024 + 5), 3);

    // The exception must not reach the caller: the numeric queries answer -1 and the low-memory
    // flag reads false.
    AndroidMemoryManagerAPI::SetWatcher([]() -> MemoryStatus { throw std::runtime_error("watcher gone"); });
    EXPECT_EQ(AndroidMemoryManagerAPI::GetTotalMemory(), -1);
    EXPECT_EQ(AndroidMemoryManagerAPI::GetAvailableMemory(), -1);
    EXPECT_EQ(AndroidMemoryManagerAPI::GetLowMemoryThreshold(), -1);
    EXPECT_FALSE(AndroidMemoryManagerAPI::GetLowMemory());
    AndroidMemoryManagerAPI::SetWatcher(nullptr);
    EXPECT_EQ(AndroidMemoryManagerAPI::GetTotalMemory(), -1) << "no watcher";
}

TEST(GraphicQualitySetting, TheLastTierWhoseMinimaAreMetWins)
{
    QualityRig rig;
    GraphicQualitySetting& setting = rig.game->Spawn<GraphicQualitySetting>();
    // The numbers after the tier's index are the minima for system memory, video memory and
    // processor speed. 8000, 1000, 3000 misses high's video minimum of 2000 and falls to mid;
    // 1000, 100, 1000 meets low exactly, which is enough.
    setting.Settings = {{"low", 0, 1000, 100, 1000}, {"mid", 1, 3000, 500, 2000}, {"high", 2, 6000, 2000, 2500}};
    struct Case {
        int system, video, cpu;
        const char* tier;
        GraphicQualitySetting::GraphicsQuality quality;
    };
    using Q = GraphicQualitySetting::GraphicsQuality;
    // Tier index i rates as i + 1; meeting no tier keeps the first tier and the rating as it was.
    for (const Case c : {Case{8000, 4000, 3000, "high", Q::medium}, Case{8000, 1000, 3000, "mid", Q::low},
                         Case{1000, 100, 1000, "low", Q::ultra_low}, Case{500, 100, 1000, "low", Q::high},
                         Case{8000, -1, 3000, "low", Q::unknown}}) {
        // The rating is static and would carry over from the previous case; high is the value that
        // reaching no tier must leave alone, and unknown is what a video memory of -1 must write
        // over it.
        GraphicQualitySetting::graphicsQuality = Q::high;
        setting.systemMemorySize = c.system;
        setting.graphicsMemoriSize = c.video;
        setting.processorFrecuency = c.cpu;
        setting.RateTier();
        EXPECT_EQ(setting.currentGraphicSettings.name, c.tier) << c.system << " " << c.video;
        EXPECT_EQ(GraphicQualitySetting::graphicsQuality, c.quality) << c.system << " " << c.video;
    }
}

TEST(GenerateNeturalLUT, StartingWritesTheTableIntoTheAppDataFolderOrLeavesABreadcrumb)
{
    QualityRig base;   // fresh run-wide state and a data folder
    for (bool writable : {true, false}) {
        const std::string dir = base.dataDir + (writable ? "/ok" : "/blocked");
        FileSystem files(dir);
        CrashReporter reporter(dir + "-crash");
        // A directory of the file's own name, with something in it, stands where the table should
        // go, so the write must fail.
        if (!writable) std::filesystem::create_directories(files.appDataFolder() + "/1024ll.png/in the way");
        // The harness gets pointers to reporter and files, so both are declared before it and
        // outlive it.
        GameHarness game(GameHostParts{.crashReporter = &reporter, .files = &files});
        GenerateNeturalLUT& lut = game.Spawn<GenerateNeturalLUT>();
        game.frames(1);
        ASSERT_NE(lut.tex2D, nullptr) << "the table is made either way";
        const PngImage image = ReadPng(files.appDataFolder() + "/1024ll.png");
        if (!writable) {
            EXPECT_FALSE(image.error.empty());
            std::ifstream report(reporter.reportPath());
            const std::string text((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
            EXPECT_NE(text.find("Neutral LUT not written"), std::string::npos);
            continue;
        }
        ASSERT_TRUE(image.error.empty()) << image.error;
        // A table of 32 steps has 32 slices of 32 by 32 laid side by side, hence 32 * 32 = 1024
        // across.
        EXPECT_EQ(image.width, 1024);
        EXPECT_EQ(image.height, 32);
        // Row 0 has green 255 and row 31 green 0; index 31 is the last column of the first slice,
        // where red reaches 255 while blue is still 0.
        EXPECT_EQ(image.pixels[0], Color32(0, 255, 0, 255));
        EXPECT_EQ(image.pixels[31], Color32(255, 255, 0, 255)) << "red runs along x inside a slice";
        EXPECT_EQ(image.pixels[31 * 1024], Color32(0, 0, 0, 255)) << "the top row carries green 0";
        game.engine().Shutdown();
    }
}
