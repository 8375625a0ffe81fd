// The graphics profile in force: its modules for the components that follow it, a change that reaches the
// listeners one per frame, and the camera values it puts on the scene's cameras.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/ActionPhaseModule.h"
#include "world/quality/CameraSettings.h"
#include "world/quality/CameraSettingsInstance.h"
#include "world/quality/FlareModule.h"

namespace {
// A module derived from a module type: it must not stand in for its base.
class DerivedActionPhaseModule : public ActionPhaseModule {
public:
    // Setting the flag tells this module apart from its base: it stands first in Low, so a lookup
    // that accepted derived types would return it and read true where the test expects false.
    DerivedActionPhaseModule() { buildingDetailsEnabled = true; }
};

std::shared_ptr<Profile> MakeProfile(std::string name, std::vector<std::shared_ptr<ProfileModule>> modules)
{
    auto profile = std::make_shared<Profile>();
    profile->nameId = std::move(name);
    profile->modules = std::move(modules);
    return profile;
}

// The table holds two profiles, Low at 0 and High at 1, and the constructor puts neither in force,
// so a test sees the state before the first _SetProfile. manager points at an object spawned in
// game and must not be used after it.
struct ProfileRun {
    ProfileRun()
    {
        manager = &game.Spawn<PerformanceManager>();
        manager->performanceTable = std::make_shared<PerformanceTable>();
        auto low = std::make_shared<ActionPhaseModule>();
        auto high = std::make_shared<ActionPhaseModule>();
        high->buildingDetailsEnabled = true;
        auto camera = std::make_shared<CameraSettings>();
        camera->FarClipDistance = 900.0f;
        camera->allowHDR = true;
        manager->performanceTable->profiles = {
            MakeProfile("Low", {std::make_shared<DerivedActionPhaseModule>(), low}),
            MakeProfile("High", {std::make_shared<FlareModule>(), high, camera}),
        };
    }

    GameHarness game;
    PerformanceManager* manager = nullptr;
};
}  // namespace

TEST(PerformanceProfile, ModulesAreFoundByExactTypeInTheProfileInForceOnly)
{
    ProfileRun run;
    EXPECT_EQ(run.manager->GetModule<ActionPhaseModule>(), nullptr) << "no profile in force";
    run.manager->_SetProfile(0);
    ASSERT_NE(run.manager->GetModule<ActionPhaseModule>(), nullptr);
    EXPECT_FALSE(run.manager->GetModule<ActionPhaseModule>()->buildingDetailsEnabled) << "the derived one is skipped";
    EXPECT_EQ(run.manager->GetModule<FlareModule>(), nullptr) << "a module the profile does not hold";
    run.manager->_SetProfile(1);
    EXPECT_EQ(run.manager->actualProfileIndex, 1);
    EXPECT_TRUE(run.manager->GetModule<ActionPhaseModule>()->buildingDetailsEnabled);
    EXPECT_NE(run.manager->GetModule<FlareModule>(), nullptr);
}

// Listeners of the moment hear of a change one per frame; frame-rate checking is paused until the frame after
// the last one. Indices outside the table and the profile in force change nothing.
TEST(PerformanceProfile, AChangeReachesItsListenersOnePerFrameAndOnlyForARealChange)
{
    ProfileRun run;
    std::vector<std::string> heard;
    // The listeners read frame by reference when they are called, so the loop below sets it before
    // it runs that frame; "second@1" then means the call came during the first frame run.
    int frame = 0;
    for (const char* name : {"first", "second", "third"}) {
        PerformanceManager::OnPerformanceProfileChanged.Add(EventKey::Explicit(&heard, heard.size() + 100),
                                                            [&heard, &frame, name] {
                                                                heard.push_back(std::string(name) + "@" + std::to_string(frame));
                                                            });
    }
    // The first listener is called inside _SetProfile itself, before a frame has run, and the
    // other two wait for the next two frames.
    run.manager->_SetProfile(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first@0"}));
    EXPECT_TRUE(run.manager->adjustProfilePaused);
    // Two frames would be enough for the waiting listeners; the third shows that no listener is
    // called again.
    for (frame = 1; frame <= 3; ++frame) run.game.frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first@0", "second@1", "third@2"}));
    run.game.seconds(2.5);
    EXPECT_FALSE(run.manager->adjustProfilePaused) << "checking resumes 2 s after the notification";

    heard.clear();
    // Index 1 is already in force, 2 equals the number of profiles and -1 lies below the table.
    // The three frames after them would bring out even a queued notification.
    run.manager->_SetProfile(1);
    run.manager->_SetProfile(2);
    run.manager->_SetProfile(-1);
    run.game.frames(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(run.manager->actualProfileIndex, 1);
}

TEST(PerformanceProfile, CamerasTakeTheProfilesValuesAndTheSceneGetsOneAudioListener)
{
    ProfileRun run;
    // The far clip is set before CameraSettingsInstance is added, so the component meets a camera
    // with the scene's own values: 300 gives way to High's 900, while the field of view of 50 must
    // survive.
    const auto addCamera = [&](const char* name) {
        GameObject& object = run.game->CreateGameObject(name);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetFarClipPlane(300.0f);
        camera.SetFieldOfView(50.0f);
        object.AddComponent<CameraSettingsInstance>();
        return &camera;
    };
    Camera* first = addCamera("First");
    Camera* second = addCamera("Second");
    run.game.frames(1);
    EXPECT_FLOAT_EQ(first->farClipPlane(), 300.0f) << "without a profile the scene's value stays";
    EXPECT_EQ(run.game->FindObjectsOfType<AudioListener>().size(), 1u);
    EXPECT_NE(first->GetComponent<AudioListener>(), nullptr);

    run.manager->_SetProfile(1);
    // A change goes out to one listener per frame, so a single frame might leave the second camera
    // on its old values; three frames cover both.
    run.game.frames(3);
    for (Camera* camera : {first, second}) {
        EXPECT_FLOAT_EQ(camera->farClipPlane(), 900.0f);
        EXPECT_TRUE(camera->allowHDR());
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.0f);
    }
    EXPECT_EQ(run.game->FindObjectsOfType<AudioListener>().size(), 1u);
}
