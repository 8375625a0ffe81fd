// What refers into asset packs: object references, the shared detail templates and the megaskin queue.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "GameHarness.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/templates/DetailsManager.h"
#include "frame/templates/IndirectReference_GameObject.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"

namespace {
struct PackReferences : testing::Test {
    void LoadDetailsPack()
    {
        auto pack = std::make_shared<AssetBundle>("hd_assets");
        pack->AddObject("Balcony", [](GameObject&) {});
        DeliveryLoader::loadedBundles["hd_assets"] = pack;
    }
    GameHarness game;
};

BundleObject Detail(std::string name)
{
    BundleObject object;
    object.name = std::move(name);
    return object;
}
}  // namespace

TEST_F(PackReferences, AnObjectReferenceResolvesOnlyWithBothNamesAndItsPackLoaded)
{
    LoadDetailsPack();
    struct Case { const char* bundle; const char* asset; bool found; };
    const Case cases[] = {{"hd_assets", "Balcony", true}, {"", "Balcony", false}, {"hd_assets", "", false},
                          {"car_hd_assets", "Balcony", false}, {"hd_assets", "Awning", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bundle << "/" << c.asset);
        IndirectReference_GameObject reference;
        reference.bundleName = c.bundle;
        reference.assetName = c.asset;
        EXPECT_EQ(reference.LoadAsset() != nullptr, c.found);
    }
}

// The manager asks for the pack only while the driving scene wants details. A pack that cannot be had leaves no
// request outstanding, so the next switch asks again; once held, a template is shared by its holders and outlives
// the pack's removal from the loaded table while it is held.
TEST_F(PackReferences, DetailTemplatesComeOnceThePackIsHeldAndAreCountedPerHolder)
{
    int ready = 0;
    DetailsManager::DetailsManagerReady.Add(EventKey::Explicit(&ready), [&] { ++ready; });
    DetailsManager& details = game->CreateGameObject("DetailsManager").AddComponent<DetailsManager>();
    auto& driver = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    game.frames(1);
    EXPECT_FALSE(details.loadingBundle) << "details off: nothing asked";
    driver.SetShouldLoadDetails(true);   // the pack is missing
    EXPECT_FALSE(details.loadingBundle);
    EXPECT_FALSE(details.DetailsManagerIsReady());
    int answers = 0;
    const TemplateBuilder* got = nullptr;
    const auto answer = [&](const TemplateBuilder* builder) { ++answers, got = builder; };
    details.GetPrefabRerence(Detail("Balcony"), answer);
    EXPECT_EQ(answers, 0);

    LoadDetailsPack();
    driver.SetShouldLoadDetails(false);
    driver.SetShouldLoadDetails(true);
    EXPECT_TRUE(details.DetailsManagerIsReady());
    EXPECT_EQ(ready, 1);
    details.GetPrefabRerence(Detail("Balcony"), answer);
    details.GetPrefabRerence(Detail("Balcony"), answer);
    EXPECT_EQ(answers, 2);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(details.ReferenceCount("Balcony"), 2);
    DeliveryLoader::loadedBundles.clear();
    GameObject& placed = game->CreateGameObject("Placed");
    (*got)(placed);   // still callable: the held template keeps its pack
    details.ReleasePrefabReference(Detail("Balcony"));
    details.ReleasePrefabReference(Detail("Balcony"));
    details.ReleasePrefabReference(Detail("Balcony"));
    EXPECT_EQ(details.ReferenceCount("Balcony"), 0);
}

TEST_F(PackReferences, MegaskinPacksQueueOnceWithPriorityRequestsFirst)
{
    ManagerMegaskinsLoader& loader = game->CreateGameObject("Megaskins").AddComponent<ManagerMegaskinsLoader>();
    loader.LoadMegaskinBundle("megaskins_car_003", false);
    loader.LoadMegaskinBundle("megaskins_car_007", false);
    loader.LoadMegaskinBundle("megaskins_car_003", false);
    loader.LoadMegaskinBundle("", true);
    loader.LoadMegaskinBundle("megaskins_car_007", true);   // already queued: stays where it is
    loader.LoadMegaskinBundle("megaskins_car_011", false);
    loader.LoadMegaskinBundle("megaskins_car_015", true);
    EXPECT_EQ(loader.PendingBundles(), (std::deque<std::string>{"megaskins_car_015", "megaskins_car_003",
                                                                "megaskins_car_007", "megaskins_car_011"}));
}
