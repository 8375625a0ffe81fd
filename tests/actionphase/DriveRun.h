// One drive of the game without the start-up: the profile, the car catalogue and the save manager started by
// hand (ProfileRun), the scene manager in free-driving mode, physics and the interface, and the content's car
// templates and driving scenes. LoadDrive loads the driving scene with the city sector, as a drive does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HeadlessDevices.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "content/cars/CarTemplates.h"
#include "content/drive/DrivingScene.h"
#include "frame/ManagerScenes.h"
#include "frame/Scenes.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/support/temp_folder.h"
#include "platform/ui_toolkit.h"
#include "playerdata/profile/ProfileRun.h"

class DriveRun {
public:
    explicit DriveRun(std::vector<GarageRow> rows = {FirstCarRow("car_005")}, std::vector<CarID> catalogue = {})
        : profileRun(data.path(), std::move(rows), std::move(catalogue))
    {
        Engine& e = engine();
        AddPhysics(e);
        auto backend = MakeScriptedInputBackend();
        input = backend.get();
        Input::Install(e, std::move(backend));
        InstallHeadlessUi(e);
        RegisterCarTemplates(e);
        RegisterDrivingScenes(e);
        scenes = &harness().Spawn<ManagerScenes>();
        scenes->currentGameMode = GameMode::Free;
        profileRun.StartAndConsent();
    }
    void LoadDrive()
    {
        engine().scenes().LoadScene(SceneName(Scenes::LV_02Game));
        engine().scenes().LoadScene(SceneName(Scenes::LA_02_SceneCITY), LoadSceneMode::Additive);
    }
    // Frames until the driver has a car, at most `limit`; true when it has one.
    bool UntilCar(int limit = 30)
    {
        for (int i = 0; i < limit; ++i) {
            if (ActionPhaseLogic* d = driver(); d && d->PlayerCar) return true;
            harness().frames(1);
        }
        return false;
    }

    Engine& engine() { return harness().engine(); }
    EngineHarness& harness() { return profileRun.save.harness; }
    ActionPhaseLogic* driver() { return ActionPhaseLogic::instance(); }

    TempFolder data;
    ProfileRun profileRun;
    ManagerScenes* scenes = nullptr;
    ScriptedInputBackend* input = nullptr;
};
