/*
 * Turns the HUD's stuck reports into a respawn of the current car. CheckRespawn adds up frame time
 * and calls RespawnCar at the limit, while ResetStuckTime clears the same sum when its window
 * ends. The car reference comes from the driver at Start and from NewCarInput afterwards.
 */
#include "actionphase/driving/AutoRespawn.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "platform/engine.h"
#include "vehicle/input/ZAV_CarInput.h"

void AutoRespawn::OnEnable()
{
    UIHUD::CarStuck.Add(this, &AutoRespawn::CheckRespawn);
    ActionPhaseLogic::NewCarInput.Add(this, &AutoRespawn::OnNewCarInput);
}

void AutoRespawn::Start()
{
    // Picks up a car that was announced before this component subscribed.
    if (const ActionPhaseLogic* driver = ActionPhaseLogic::instance()) carInput = driver->currentCarInput;
}

void AutoRespawn::OnDisable()
{
    UIHUD::CarStuck.Remove(this, &AutoRespawn::CheckRespawn);
    ActionPhaseLogic::NewCarInput.Remove(this, &AutoRespawn::OnNewCarInput);
}

void AutoRespawn::OnNewCarInput(ZAV_CarInput* input)
{
    carInput = input;
}

void AutoRespawn::CheckRespawn()
{
    if (!shouldRespawn) {
        stuckTime = 0.0f;
        return;
    }
    stuckTime += engine().time().deltaTime();
    // A window is not restarted by a respawn or a pause in reports: if steady reports begin 4 s
    // into one, about 1 s is counted, the sum is cleared, and the respawn comes some 3 s later.
    if (stuckTime >= maxStuckTime) {
        stuckTime = 0.0f;
        RespawnCar();
    }
    if (!resetCoroutine.IsRunning()) resetCoroutine = StartRoutine(ResetStuckTime());
}

void AutoRespawn::UpdateCheckpoints(std::vector<Ref<GameObject>> newCheckpoints)
{
    checkpoints = std::move(newCheckpoints);
}

void AutoRespawn::ToggleShouldRespawn(bool value)
{
    shouldRespawn = value;
}

void AutoRespawn::RespawnCar()
{
    ZAV_CarInput* input = carInput.get();
    if (!input || !shouldRespawn) return;
    const GameObject* checkpoint = NearestCheckpoint(input->transform().position());
    if (!checkpoint) {
        // In-place respawns raise the event before the car is reset; checkpoint respawns raise it
        // a frame after.
        AutoRespawned.Raise();
        input->RespawnBehaviour();
        return;
    }
    input->RespawnAtPoint(checkpoint->transform().position(), checkpoint->transform().rotation());
    StartRoutine(RaiseRespawnedNextFrame());
}

// Squared distances; on a tie the earlier checkpoint of the list stays.
const GameObject* AutoRespawn::NearestCheckpoint(Vector3 position) const
{
    const GameObject* nearest = nullptr;
    float nearestSqr = 0.0f;
    for (const Ref<GameObject>& checkpoint : checkpoints) {
        const GameObject* point = checkpoint.get();
        if (!point) continue;
        const float sqr = (point->transform().position() - position).sqrMagnitude();
        // Testing nearest first lets the first live checkpoint in, although nearestSqr still holds
        // 0.
        if (nearest && sqr >= nearestSqr) continue;
        nearest = point;
        nearestSqr = sqr;
    }
    return nearest;
}

Routine AutoRespawn::ResetStuckTime()
{
    co_await WaitForSeconds{kWindowSeconds};
    stuckTime = 0.0f;
}

Routine AutoRespawn::RaiseRespawnedNextFrame()
{
    co_await NextFrame{};
    AutoRespawned.Raise();
}
