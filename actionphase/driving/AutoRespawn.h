// The stuck-car respawn. The HUD reports a stuck car on every frame it stays stuck; the reports add up their
// game time inside a 5 s window opened by the first one, and 3 s of them put the car back at the nearest street
// checkpoint (or in place when the scene has none). Reports spread more thinly never reach the limit.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/run_wide_state.h"

class ZAV_CarInput;

class AutoRespawn : public Component {
public:
    static constexpr float kWindowSeconds = 5.0f;

    static inline Event<> AutoRespawned;
    static void ResetForNewRun() { AutoRespawned.Clear(); }
    TORVANE_RUN_WIDE_STATE(AutoRespawn);

    // One call per stuck report.
    void CheckRespawn();
    void UpdateCheckpoints(std::vector<Ref<GameObject>> newCheckpoints);
    void ToggleShouldRespawn(bool value);
    void RespawnCar();

    std::vector<Ref<GameObject>> checkpoints;
    float maxStuckTime = 3.0f;
    Ref<ZAV_CarInput> carInput;
    float stuckTime = 0.0f;
    RoutineHandle resetCoroutine;
    bool shouldRespawn = true;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnNewCarInput(ZAV_CarInput* input);
    const GameObject* NearestCheckpoint(Vector3 position) const;
    Routine ResetStuckTime();
    Routine RaiseRespawnedNextFrame();
};
