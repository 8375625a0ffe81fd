/*
 * Checks small start-up helpers one at a time: preference storage, folder objects that dissolve
 * into their parent, an orbiting object, the scene reload and the full reset of saved data. The
 * tests that need an engine or preferences take them from StartupFixture and step frames by hand,
 * while the item identity test needs neither. The reset also sets a static flag on DeliveryLoader,
 * which outlives the fixture, so that test puts it back itself.
 */
#include "StartupFixture.h"
#include "frame/HierarchyFolder.h"
#include "frame/OrbitAround.h"
#include "frame/PlayerPrefStore.h"
#include "frame/PlayerPrefsSimple.h"
#include "frame/ReloadGame.h"
#include "frame/assetpacks/DeliveryLoader.h"

TEST_F(StartupFixture, PlainPreferencesStoreFlagsAsOneAndZero)
{
    PlayerPrefsSimple simple(*prefs);
    simple.SetBool("flag", true);
    EXPECT_EQ(prefs->GetInt("flag"), 1);
    EXPECT_TRUE(simple.GetBool("flag", false));
    // Written straight to the store, past SetBool, since SetBool writes 1 for true. The default
    // passed below is true, so the false that comes back is read from the stored 2 and is not the
    // default.
    prefs->SetInt("two", 2);
    EXPECT_FALSE(simple.GetBool("two", true));   // only 1 reads as true
    EXPECT_TRUE(simple.GetBool("absent", true));
    EXPECT_FALSE(simple.GetBool("absent", false));
    EXPECT_EQ(simple.GetInt("absent"), 0);
    EXPECT_EQ(simple.GetString("absent"), "");
    EXPECT_EQ(simple.EncryptedKey("key"), "key");
}

TEST(PlayerPrefStoreItem, IdentityIsTheName)
{
    const PlayerPrefStoreItem a{"volume", "1"};
    const PlayerPrefStoreItem b{"volume", "0.5"};
    // Equal items must also have equal hash codes, or hashed containers would hold both. The value
    // takes no part in either, yet it is what ToString prints.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(b.ToString(), "PlayerPrefStoreItem value: 0.5");
}

TEST_F(StartupFixture, FoldersHandTheirChildrenOnAndStayEmpty)
{
    GameObject& parent = engine().CreateGameObject("Parent");
    GameObject& folder = engine().CreateGameObject("Folder", parent.transform());
    GameObject& child = engine().CreateGameObject("Child", folder.transform());
    // The child is already in the folder when the component is added, so one frame must be enough
    // to hand it to the folder's own parent.
    folder.AddComponent<HierarchyFolder>();
    GameObject& rootFolder = engine().CreateGameObject("RootFolder", parent.transform());
    rootFolder.AddComponent<HierarchyFolder>().moveToRoot = true;   // no children: it still moves to the root
    game->frames(1);
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    EXPECT_EQ(folder.transform().childCount(), 0);
    EXPECT_EQ(rootFolder.transform().parent(), nullptr);
}

TEST_F(StartupFixture, OrbitTurnsAboutTheTargetByDegreesPerSecond)
{
    GameObject& target = engine().CreateGameObject("Target");
    target.transform().SetPosition({1.0f, 0.0f, 0.0f});
    auto& orbit = game->Spawn<OrbitAround>();
    orbit.target = target;
    orbit.speed = 90.0f;
    orbit.transform().SetPosition({2.0f, 0.0f, 0.0f});
    // Four frames of 0.25 s at 90 degrees per second make 90 degrees. The offset from the target
    // starts as (1, 0, 0) and ends as (0, 0, -1), which puts the object at (1, 0, -1).
    game->frames(4, 0.25f);
    const Vector3 position = orbit.transform().position();
    EXPECT_NEAR(position.x, 1.0f, 1e-4f);   // a quarter turn about the target, clockwise seen from above
    EXPECT_NEAR(position.z, -1.0f, 1e-4f);
}

TEST_F(StartupFixture, AReloadDropsTheManagersAndLoadsTheFirstSceneHalfASecondLater)
{
    int starts = 0;
    engine().scenes().RegisterScene("LV_00Start", 0, [&starts](Engine&) { ++starts; });
    engine().scenes().RegisterScene("ReloadScene", 29, [](Engine& e) { e.CreateGameObject("ReloadGame").AddComponent<ReloadGame>(); });
    game->Spawn<InitializationController>();
    game->frames(2);
    // Time is stopped before the reload scene loads, so the scale of 1 seen later is the reload's
    // doing. The controller has had two frames to start, which gives the reload a manager to drop.
    engine().time().SetTimeScale(0.0f);
    engine().scenes().LoadScene("ReloadScene");
    game->frames(3);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
    EXPECT_EQ(InitializationController::instance(), nullptr);
    EXPECT_EQ(starts, 0);
    game->seconds(0.5);
    EXPECT_EQ(starts, 1);
}

TEST_F(StartupFixture, TheFullResetAnnouncesEachStepInOrderAndWipesThePreferences)
{
    prefs->SetInt("key_cloudRestore", 1);
    DeliveryLoader::forceRemoveBundles = false;
    ReloadGame::ResetSavedGame(engine());
    EXPECT_FALSE(prefs->HasKey("key_cloudRestore"));
    EXPECT_TRUE(DeliveryLoader::forceRemoveBundles);
    // Only lines starting with "Deleting " are kept, then the whole list is compared, so a step
    // that is missing, repeated or out of order fails the test.
    std::vector<std::string> steps;
    for (const LogEntry& line : engine().log().Recent()) {
        if (line.message.starts_with("Deleting ")) steps.push_back(line.message);
    }
    const std::vector<std::string> expected{"Deleting bundles", "Deleting ZAV_ObscuredPrefs", "Deleting Player Prefs",
                                            "Deleting ManagerSaveGame"};
    EXPECT_EQ(steps, expected);
    DeliveryLoader::forceRemoveBundles = false;
}
