/*
 * Feeds a hand-made mission through the mission controller so the stages of its interface can be
 * tried from the keyboard. Start fills the mission and has the controller make its views; after
 * that Update turns key presses into calls of RunKey, which looks the controller up afresh each
 * time. No stage is tracked here, so keys pressed out of order go straight to the controller and
 * its own guards decide.
 */
#include "tutorial/screens/Debugger_UIMissionController.h"

#include <array>

#include "frame/BuildFlavour.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "tutorial/screens/UIMissionController.h"

namespace ZUNO::FTUE {

namespace {
constexpr std::array<KeyCode, 7> kKeys{KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                       KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7};
// Key 5 sends this fixed count rather than adding to it; with the 7 items set in Start the board
// reads 3/7.
constexpr int kDebugProgress = 3;
}  // namespace

void Debugger_UIMissionController::Start()
{
    debug_mission.missionID = "DEBUG_MISSION";
    debug_mission.missionNameKey = "Debug Mission Name";
    debug_mission.description = "Debug Mission Description";
    debug_mission.missionType = MissionType::Destruction;
    debug_mission.missionGoalKey = "Debug mission goal";
    debug_mission.progressType = MissionProgressType::Collection;
    debug_mission.rewardType = MissionRewardType::Currency;
    debug_mission.rewardAmount = 99.0f;
    debug_mission.numItemsToCollect = 7;
    if (UIMissionController* missions = UIMissionController::instance()) missions->Initialize();
}

void Debugger_UIMissionController::Update()
{
    if (!IsDeveloperBuild()) return;
    const Input* input = Input::Of(engine());
    if (!input) return;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        // kKeys is in key order: index 0 becomes key 1 and index 6 key 7, the numbers RunKey
        // switches on.
        if (input->GetKeyDown(kKeys[i])) RunKey(static_cast<int>(i) + 1);
    }
}

void Debugger_UIMissionController::RunKey(int key)
{
    UIMissionController* missions = UIMissionController::instance();
    if (!missions) return;
    Logger& log = engine().log();
    switch (key) {
    case 1:
        // Logged when the card finishes, not when it opens: the lambda is the finish action.
        missions->ShowStartMissionScreen(debug_mission, [&log] { log.Info("Mission screen showed"); });
        break;
    case 2:
        log.Info("ShowMissionBoard");
        missions->ShowMissionBoard(debug_mission);
        break;
    case 3:
        log.Info("StandbyMission");
        missions->StandbyMission();
        break;
    case 4:
        log.Info("ReactivateMission");
        missions->ReactivateMission();
        break;
    case 5:
        log.Info("UpdateMissionProgress");
        missions->UpdateMissionProgress(kDebugProgress);
        break;
    case 6:
        log.Info("CompleteMissionBoard");
        missions->CompleteMissionBoard([] {});
        break;
    case 7:
        log.Info("HideMissionBoard");
        missions->HideMissionBoard();
        break;
    default: break;
    }
}

}  // namespace ZUNO::FTUE
