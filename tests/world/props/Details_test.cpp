// Tree variants and building details: which parts a tree shows, and when a detail is placed, hidden and shown
// again from the high-detail pack.
#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/templates/DetailsManager.h"
#include "platform/game_object.h"
#include "world/props/DLS_DetailsObject.h"
#include "world/props/DetailsEnabler.h"
#include "world/props/PropVariant.h"
#include "world/props/TreeVariant.h"

namespace {
// A chooser with variants A and B, each showing one part of its own.
PropVariantBehaviour& Chooser(Engine& engine, Transform& under, GameObject*& partA, GameObject*& partB)
{
    GameObject& object = engine.CreateGameObject("Chooser", under);
    partA = &engine.CreateGameObject("A", object.transform());
    partB = &engine.CreateGameObject("B", object.transform());
    auto& chooser = object.AddComponent<PropVariantBehaviour>();
    // Each part belongs to one variant only, so the activeSelf flags of the two parts tell which
    // variant was applied.
    chooser.VariantList = {{PropVariant::A, {partA}}, {PropVariant::B, {partB}}};
    return chooser;
}

struct Details : testing::Test {
    // The pack's builder keeps the bare pointer and adds one for each object it builds, so the
    // caller's int must outlive every use of the pack.
    void LoadPack(int* builds)
    {
        auto pack = std::make_shared<AssetBundle>("hd_assets");
        pack->AddObject("Balcony", [builds](GameObject& root) {
            root.SetName("Balcony");
            ++*builds;
        });
        // Writing the entry straight into the loader's table makes the pack count as loaded at
        // once, and replaces whatever stood under the same key.
        DeliveryLoader::loadedBundles["hd_assets"] = pack;
    }
    DLS_DetailsObject& Detail(const char* asset)
    {
        auto& detail = game->CreateGameObject("Building").AddComponent<DLS_DetailsObject>();
        // The name goes in after AddComponent, so it is there by the first frame but not yet while
        // the component is being added.
        detail.bundleObject.name = asset;
        return detail;
    }
    GameHarness game;
};
}  // namespace

TEST(TreeVariants, ATreeGivesItsActiveChoosersItsVariantOrShowsEverything)
{
    GameHarness game;
    GameObject& tree = game->CreateGameObject("Tree");
    auto& variant = tree.AddComponent<TreeVariant>();
    GameObject *a1, *b1, *a2, *b2;
    Chooser(game.engine(), tree.transform(), a1, b1);
    PropVariantBehaviour& idle = Chooser(game.engine(), tree.transform(), a2, b2);
    // Switched off before SetVariant runs, so both of its parts must keep the active state they
    // were created with.
    idle.gameObject().SetActive(false);

    variant.propVariant = PropVariant::B;
    variant.SetVariant();
    EXPECT_FALSE(a1->activeSelf());
    EXPECT_TRUE(b1->activeSelf());
    EXPECT_TRUE(a2->activeSelf() && b2->activeSelf()) << "an inactive chooser is left alone";

    // The B step left a1 hidden, so this proves that none switches hidden parts back on and does
    // not merely leave the tree as it was.
    variant.propVariant = PropVariant::none;
    variant.SetVariant();
    EXPECT_TRUE(a1->activeSelf() && b1->activeSelf());
}

TEST_F(Details, AnEnablerShowsItsDetailsOnlyWhileTheDriverWantsThem)
{
    // The details sit on an object of their own, outside the enabler, so switching the enabler off
    // later does not touch them by itself.
    GameObject& details = game->CreateGameObject("Details");
    auto& enabler = game->CreateGameObject("Enabler").AddComponent<DetailsEnabler>();
    enabler.details = &details;
    game.frames(1);
    EXPECT_FALSE(details.activeSelf()) << "no driver, no details";

    auto& driver = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    // No frame runs between the call and the check: the enabler has to react within
    // SetShouldLoadDetails.
    driver.SetShouldLoadDetails(true);
    EXPECT_TRUE(details.activeSelf());
    driver.SetShouldLoadDetails(false);
    EXPECT_FALSE(details.activeSelf());

    // The details are already hidden at this point, so they could only turn active if the inactive
    // enabler still heard the driver.
    enabler.gameObject().SetActive(false);
    driver.SetShouldLoadDetails(true);
    EXPECT_FALSE(details.activeSelf()) << "an inactive enabler does not listen";
}

TEST_F(Details, ADetailIsPlacedOnceWhenTheManagerComesAndHiddenAndShownAfter)
{
    int builds = 0;
    LoadPack(&builds);
    auto& driver = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    // The driver asks for details before the detail exists, which leaves the manager as the one
    // thing missing in the first frame.
    driver.SetShouldLoadDetails(true);
    DLS_DetailsObject& detail = Detail("Balcony");
    // A position away from the origin lets the later check tell an instance placed at the detail
    // from one left at zero.
    detail.transform().SetPosition({5, 0, 3});
    game.frames(1);
    EXPECT_FALSE(detail.instancedGameObject) << "waits for the detail manager";

    auto& manager = game->CreateGameObject("DetailsManager").AddComponent<DetailsManager>();
    game.frames(1);
    ASSERT_TRUE(detail.instancedGameObject);
    // The reference is held across the hide and show below, which relies on the instance being
    // switched off and not destroyed.
    GameObject& placed = *detail.instancedGameObject;
    EXPECT_EQ(placed.transform().parent(), &detail.transform());
    EXPECT_TRUE(placed.transform().position().Equals({5, 0, 3}));
    EXPECT_EQ(manager.ReferenceCount("Balcony"), 1);

    // Hiding only clears the active flag. With the same address afterwards and builds still at 1,
    // a round trip through off and on costs no second build.
    driver.SetShouldLoadDetails(false);
    EXPECT_FALSE(placed.activeSelf());
    driver.SetShouldLoadDetails(true);
    EXPECT_TRUE(placed.activeSelf());
    EXPECT_EQ(detail.instancedGameObject.get(), &placed) << "the same instance comes back";
    EXPECT_EQ(builds, 1);
}

// The pack answers a name it does not hold with no template: the detail stays off and does not ask again.
TEST_F(Details, ADetailThePackDoesNotHoldStaysOff)
{
    int builds = 0;
    LoadPack(&builds);
    auto& manager = game->CreateGameObject("DetailsManager").AddComponent<DetailsManager>();
    auto& driver = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    driver.SetShouldLoadDetails(true);
    // LoadPack registers Balcony alone, so this name has no match in a pack that is itself loaded.
    DLS_DetailsObject& detail = Detail("Awning");
    game.frames(1);
    // Going off and on again gives the detail a second occasion to ask. A repeated request would
    // raise the reference count from 1 to 2.
    driver.SetShouldLoadDetails(false);
    driver.SetShouldLoadDetails(true);
    EXPECT_FALSE(detail.instancedGameObject);
    EXPECT_EQ(manager.ReferenceCount("Awning"), 1) << "asked once";
}
