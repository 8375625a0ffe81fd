// The HD material swap and the profile objects over a null render world, with "hd_assets" loaded (or missing)
// and the graphics profile set by hand.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/hd/MaterialLoaderManager.h"
#include "frame/assetpacks/hd/ProfileLoader.h"
#include "platform/material.h"
#include "platform/rendering.h"
#include "platform/transform.h"
#include "world/quality/PerformanceManager.h"

namespace {
// Builds a world whose low materials and pack twins differ in colour, queue and shader, so that a
// swap can be seen. A low name starting with MTL_ is paired with a pack name starting with MT_:
// MTL_Road takes its values from MT_Road.
struct HdLoaders : testing::Test {
    HdLoaders()
    {
        world = &RenderWorld::Install(game.engine(), MakeNullRenderBackend());
        performance = &game.Spawn<PerformanceManager>();
        // Index 1 is Medium, 2 is High and 3 is Ultra, so each test starts on a profile that keeps
        // the low materials.
        performance->actualProfileIndex = 1;
        road = LowMaterial("MTL_Road");
        wall = LowMaterial("MTL_Wall");   // no twin in the pack
        sky = LowMaterial("MTL_Sky");
        world->settings().skybox = sky;
    }
    // Runs before any member is destroyed, so the engine shuts down while the fixture's materials
    // still exist.
    ~HdLoaders() override { game.engine().Shutdown(); }

    std::shared_ptr<Material> LowMaterial(const std::string& name) const
    {
        auto material = std::make_shared<Material>(world->shaders().Find("Unlit/Color"));
        material->SetName(name);
        material->SetColor(Color::white());
        return material;
    }
    // The pack with the HD twins (the road's naming `roadShader`) and one object per profile.
    void LoadPack(const std::string& roadShader = "Standard")
    {
        auto pack = std::make_shared<AssetBundle>("hd_assets");
        // This shader is a new object that shares only its name with a built-in one, which lets
        // the tests tell a lookup by name from a copied pointer.
        auto hdRoad = std::make_shared<Material>(std::make_shared<Shader>(roadShader));
        hdRoad->SetName("MT_Road");
        hdRoad->SetColor(Color::red());
        hdRoad->SetRenderQueue(2450);
        pack->AddAsset("MT_Road", hdRoad);
        auto hdSky = std::make_shared<Material>(world->shaders().Find("Skybox/Cubemap"));
        hdSky->SetName("MT_Sky");
        pack->AddAsset("MT_Sky", hdSky);
        for (const char* name : {"MedTrees", "HighLamps", "UltraBenches"})
            pack->AddObject(name, [](GameObject&) {});
        DeliveryLoader::loadedBundles["hd_assets"] = pack;
    }
    MaterialLoaderManager& Swapper()
    {
        MaterialLoaderManager& manager = game.Spawn<MaterialLoaderManager>();
        manager.low_materials = {road, wall};
        return manager;
    }
    // Setting the index alone tells nobody; the event is what makes the loaders react, so both are
    // needed, and in this order.
    void Profile(int index)
    {
        performance->actualProfileIndex = index;
        PerformanceManager::OnPerformanceProfileChanged.Raise();
    }
    // Placed objects whose name holds `name`.
    std::vector<GameObject*> Placed(const std::string& name)
    {
        std::vector<GameObject*> found;
        game->VisitLive(true, [&](const GameObject& object) {
            // Matches part of the name, so a placed object is found even if its name is more than
            // the asset's.
            if (object.name().find(name) != std::string::npos) found.push_back(const_cast<GameObject*>(&object));
            return true;
        });
        return found;
    }
    std::size_t Live(const std::string& name) { return Placed(name).size(); }

    GameHarness game;
    RenderWorld* world = nullptr;
    PerformanceManager* performance = nullptr;
    std::shared_ptr<Material> road, wall, sky;
};

// The bundle name stays empty, which stands for the "hd_assets" pack.
BundleObject Named(const char* name)
{
    BundleObject object;
    object.name = name;
    return object;
}
}  // namespace

TEST_F(HdLoaders, RisingProfilesSwapOnceAndPlaceTheirObjectsAndAFallDestroysOnlyTheObjects)
{
    LoadPack();
    MaterialLoaderManager& swapper = Swapper();
    ProfileLoader& objects = game.Spawn<ProfileLoader>();
    objects.objectsToLoadMed = {Named("MedTrees")};
    objects.objectsToLoadHig = {Named("HighLamps")};
    objects.objectsToLoadUlt = {Named("UltraBenches")};
    int swaps = 0;
    MaterialLoaderManager::PreReplaceMaterials.Add(EventKey::Explicit(&swaps), [&](MaterialLoaderManager*) { ++swaps; });
    game.frames(2);
    EXPECT_EQ(swaps, 0) << "Medium keeps the low materials";
    EXPECT_EQ(road->color(), Color::white());
    EXPECT_EQ(Live("MedTrees"), 1u);

    Profile(2);
    // The same profile is announced twice on purpose: neither the swap nor the placing may be
    // repeated.
    Profile(2);
    EXPECT_EQ(swaps, 1);
    EXPECT_TRUE(swapper.materialsReplaced);
    // The test still holds the original pointer, so the red shows that the material was changed in
    // place and whatever shares it changes too.
    EXPECT_EQ(road->color(), Color::red());
    EXPECT_EQ(road->shader(), world->shaders().Find("Standard")) << "the built-in shader of that name";
    EXPECT_EQ(road->renderQueue(), 2450);
    EXPECT_EQ(wall->color(), Color::white()) << "no twin: left alone";
    EXPECT_EQ(world->settings().skybox->name(), "MT_Sky");
    EXPECT_EQ(Live("MedTrees"), 1u) << "not placed again";
    EXPECT_EQ(Live("HighLamps"), 1u);
    GameObject* lamps = Placed("HighLamps").front();
    EXPECT_EQ(lamps->transform().parent(), nullptr) << "a root object of the scene";

    Profile(3);
    EXPECT_EQ(Live("UltraBenches"), 1u);
    Profile(1);
    // The destroyed objects are counted only after a frame has passed.
    game.frames(1);
    EXPECT_EQ(Live("MedTrees"), 1u);
    EXPECT_EQ(Live("HighLamps"), 0u);
    EXPECT_EQ(Live("UltraBenches"), 0u);
    // The Medium objects remain, and the entries for the destroyed High and Ultra ones are gone
    // from the list.
    EXPECT_EQ(objects.instantiatedObjects.size(), 1u);
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(road->color(), Color::red()) << "the materials stay HD";
}

// With no pack to be had, the failed request resumes the frame-rate checker; the materials stay low, and a later
// profile change asks again.
TEST_F(HdLoaders, AMissingPackResumesTheCheckerAndLeavesTheMaterialsLow)
{
    MaterialLoaderManager& swapper = Swapper();
    // Set before the first frame and without the event, so the swapper has to ask for the pack
    // when it starts.
    performance->actualProfileIndex = 2;
    game.frames(1);
    EXPECT_FALSE(swapper.materialsReplaced);
    // Goes half a second past the resume delay, since the checker does not resume at once after
    // the failed request.
    game.realTime(PerformanceManager::kResumeDelaySeconds + 0.5);
    game.frames(2);
    EXPECT_FALSE(performance->adjustProfilePaused) << "the checker runs again";
    EXPECT_EQ(road->color(), Color::white());

    LoadPack();
    Profile(3);
    // The earlier failure left the swap undone and still open, so this change of profile completes
    // it.
    EXPECT_TRUE(swapper.materialsReplaced);
    EXPECT_EQ(road->color(), Color::red());
}

// A pack material only names its shader: a name the app has not built in leaves the low material as it was.
TEST_F(HdLoaders, APackMaterialNamingAnUnknownShaderLeavesTheMaterialUnchanged)
{
    LoadPack("Pack/Injected");
    // Remembered so that the check below compares with the very same shader object and not just
    // its name.
    const std::shared_ptr<Shader> before = road->shader();
    MaterialLoaderManager& swapper = Swapper();
    performance->actualProfileIndex = 3;
    game.frames(1);
    // The flag says that the swap has run, not that each material changed: here it is true
    // although the road was left alone.
    EXPECT_TRUE(swapper.materialsReplaced);
    EXPECT_EQ(road->shader(), before);
    // The unknown shader holds back the whole twin: its red colour and its queue of 2450 are not
    // taken over either.
    EXPECT_EQ(road->color(), Color::white());
    // The road has no queue of its own, so it still reports the one of its shader.
    EXPECT_EQ(road->renderQueue(), before->renderQueue());
}
