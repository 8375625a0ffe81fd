// The off-road zone's rock-crashing mission: the player drives into batches of crashable rocks until the goal
// count is reached. The first time in a run that the car enters the off-road zone during the mission, an intro
// cinematic shows the task and the car is put at a start pose; after it every batch gets its proximity marker.
// Crashed batches leave the world 5 s (real time) later and stay crashed for later plays of the run until the
// mission is completed.
#pragma once

#include <optional>
#include <vector>

#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"
#include "tutorial/missions/Mission.h"
#include "ui/widgets/DialogEntry.h"

class Beacon;
class CinamaticController;
class CinematicControllerFTUE;
class GameObject;

namespace ZUNO::FTUE {

class Mission03RockBatch;

class Mission03 : public Mission {
public:
    static constexpr float kCarPlacementDelaySeconds = 1.0f;
    static constexpr float kObjectiveTipDelaySeconds = 1.0f;
    static constexpr float kObjectiveTipShowSeconds = 5.0f;
    static constexpr float kBatchRemovalRealSeconds = 5.0f;
    static constexpr float kCompletionHoldRealSeconds = 1.0f;

    // Per batch index: crashed in an earlier play of this run; none until the first start, cleared on completion.
    static inline std::optional<std::vector<bool>> crashedRocks;
    // The intro cinematic has been started in this run.
    static inline bool cinematicWatched = false;
    // (car, rock id) per crashed batch; a hook for an analytics reporter.
    static inline Event<CarID, int> Analytics_Mission03_CrashedStones;
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(Mission03);

    void Activate() override;
    float GetRemoteConfigRewarded() override;
    float GetRemoteConfigRewardedSecondTime() override;
    void StartMission() override;
    void OnZoneChanged(Zone zone) override;

    void CheckNewZone(Zone zone);
    void OnIntroCinematicFinishedSkipGarage(CinamaticController* controller);
    void OnRocksCrashed(Mission03RockBatch* batch);

    Zone currentZone = Zone::None;
    Zone previousZone = Zone::None;
    Ref<CinematicControllerFTUE> cinematicControllerIntro;
    Ref<Beacon> beacon;
    Ref<GameObject> spawnAfterCinematicCity;
    Ref<GameObject> spawnAfterCinematicAirport;
    std::vector<Ref<Mission03RockBatch>> rocks;
    DialogEntry objectiveCinematicTipbox;
    int rocksCrashed = 0;

protected:
    void OnDisable() override;

private:
    void ListenToCrashes(bool listen);
    void AllowBeacons();
    Routine RespawnCarDelayed();
    Routine DelayCinematics();
    Routine ShowTipboxAfterTime(float time, DialogEntry entry);
    Routine DeactivateRockBatch(Ref<Mission03RockBatch> batch);
    Routine CompleteMissionDelayed();

    bool completing = false;
};

}  // namespace ZUNO::FTUE
