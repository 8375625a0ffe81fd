/*
 * Checks how a VehicleLoader brings vehicles into play, first through the loader scene and then as
 * an object added to a vehicle scene that is already loaded. The shared fixture builds an engine
 * with physics, a headless UI and scripted touches, and registers the cars and scenes before a
 * test loads one. Each test then runs frames, so that the loading and the loader's work can
 * happen, and reads the result from the VehicleManager it finds.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "actionphase/driving/CarInputManager.h"
#include "actionphase/driving/TestCar.h"
#include "actionphase/driving/VehicleLoader.h"
#include "content/testscenes/QuillonsCars.h"
#include "content/cars/TestCar.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "vehicle/input/ChangeCarButton.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/physics/VehicleManager.h"

using Tarmic::VehicleController;

// The vehicle test scene brought in by the loader scene, headless with physics, touches and the UI.
class VehicleTestScene : public ::testing::Test {
protected:
    // The order of these members matters: the engine in game comes first because the others are
    // installed into it, and device comes last because it refers to the backend held by input. Its
    // cast holds because that backend is the scripted one installed just above.
    GameHarness game;
    PhysicsWorld& world = AddPhysics(game.engine());
    UiSystem& ui = InstallHeadlessUi(game.engine());
    Input& input = Input::Install(game.engine(), MakeScriptedInputBackend());
    ScriptedInputBackend& device = static_cast<ScriptedInputBackend&>(input.backend());

    VehicleTestScene()
    {
        RegisterTestCar(game.engine());
        RegisterQuillonsCars(game.engine());
    }
    Tarmic::VehicleManager* Manager() { return game->FindObjectOfType<Tarmic::VehicleManager>(); }
    int LoadedCopies()
    {
        // Each comparison adds 0 or 1, so a scene loaded twice gives 2.
        int copies = 0;
        for (const Scene& scene : game.engine().scenes().loadedScenes()) copies += scene.name == QuillonsCars::kSceneName;
        return copies;
    }
};

TEST_F(VehicleTestScene, LoaderBringsTheVehiclesInOnceAndLinesThemUpAtTheSpawnPoint)
{
    game->scenes().LoadScene(QuillonsCars::kLoaderSceneName);
    game.frames(3);
    game.engine().CreateGameObject("SecondLoader").AddComponent<VehicleLoader>();
    game.seconds(0.3);
    ASSERT_EQ(LoadedCopies(), 1) << "a second loader finds the scene loaded";
    Tarmic::VehicleManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->vehicles.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Vector3 at = manager->vehicles[static_cast<std::size_t>(i)]->transform().position();
        // The vehicles stand in a row 3 units apart along x: at the spawn point, then 3 and 6
        // units beyond it.
        EXPECT_NEAR(at.x, QuillonsCars::kSpawnPoint.x + 3.0f * static_cast<float>(i), 0.01f) << i;
        EXPECT_NEAR(at.z, QuillonsCars::kSpawnPoint.z, 0.01f) << i;
    }
    EXPECT_EQ(manager->GetCurrentVehicleController(), manager->vehicles[0].get());

    device.TouchDown(0, QuillonsCars::kGasButton);
    // The touch is held over these frames so that it can pass from the pad to the vehicle's input
    // before it is read.
    game.frames(10);
    auto* bridge = manager->vehicles[0]->GetComponent<CarInputManager>();
    EXPECT_FLOAT_EQ(bridge->forwardInput, 1.0f) << "the pad's gas reaches the selected vehicle";
    device.TouchUp(0, QuillonsCars::kGasButton);
    game->FindObjectOfType<ChangeCarButton>()->ChangeCarClick();
    EXPECT_EQ(manager->GetCurrentVehicleController(), manager->vehicles[1].get());
}

// A challenge scene keeps only its vehicle marked TestCar; without one it keeps none and drives none.
TEST_F(VehicleTestScene, ChallengeSceneKeepsOnlyTheMarkedVehicleAndWithoutOneSelectsNothing)
{
    for (const int marked : {1, -1}) {
        SCOPED_TRACE(marked < 0 ? "no vehicle marked" : "vehicle 1 marked");
        // Loading the scene again gives each pass fresh vehicles, so those switched off in the
        // first pass do not carry over to the second.
        game->scenes().LoadScene(QuillonsCars::kSceneName);
        game.frames(2);
        Tarmic::VehicleManager* manager = Manager();
        ASSERT_NE(manager, nullptr);
        // This is a copy, because the loader takes vehicles out of the manager's own list and the
        // checks below still need to reach them.
        std::vector<Ref<VehicleController>> listed = manager->vehicles;
        if (marked >= 0) listed[static_cast<std::size_t>(marked)]->gameObject().AddComponent<ActionPhase::TestCar>();
        auto& loader = game.engine().CreateGameObject("ChallengeLoader").AddComponent<VehicleLoader>();
        // The flag and the marker are both set before the next frames run, which is when the
        // loader acts on them.
        loader.challengeScene = true;
        game.seconds(0.3);
        EXPECT_EQ(LoadedCopies(), 1);
        if (marked < 0) {
            EXPECT_TRUE(manager->vehicles.empty());
            EXPECT_EQ(manager->GetCurrentVehicleController(), nullptr);
            for (const auto& vehicle : listed) EXPECT_FALSE(vehicle->gameObject().activeSelf());
            // Stepping on through an empty list must leave nothing selected.
            manager->SelectNextVehicle();
            EXPECT_EQ(manager->GetCurrentVehicleController(), nullptr);
        } else {
            ASSERT_EQ(manager->vehicles.size(), 1u);
            // The kept vehicle moves from index 1 to index 0 of the manager's list.
            EXPECT_EQ(manager->vehicles[0], listed[1]);
            EXPECT_EQ(manager->GetCurrentVehicleController(), listed[1].get());
            EXPECT_FALSE(listed[0]->gameObject().activeSelf());
        }
    }
}
