#include "world/traffic/TSEventTriggerSuddenBrake.h"

#include "platform/engine.h"
#include "platform/transform.h"
#include "world/traffic/TSPoints.h"
#include "world/traffic/TSSimpleCar.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"

void TSEventTriggerSuddenBrake::InitializeMe() { spawnCarOnStartingPoint = false; }

void TSEventTriggerSuddenBrake::OnTriggerEnter(Collider& other)
{
    (void)other;
    if (isTriggered) return;
    isTriggered = true;
    tAI = nullptr;
    nav = nullptr;
}

void TSEventTriggerSuddenBrake::Update()
{
    if (!isTriggered) return;
    if (!tAI) {
        if (TakeCarOnStart()) BrakeHard();
        return;
    }
    if (engine().time().time() < stopEndsAt) return;
    EnableCarAI();
    stopEndsAt = -1.0;
    isTriggered = false;
}

bool TSEventTriggerSuddenBrake::TakeCarOnStart()
{
    const TSPoints* start = Point(startingPoint);
    if (!start || !start->carwhoReserved) return false;
    tAI = start->carwhoReserved;
    nav = tAI->NavigateToWaypoints();
    return true;
}

// A car driven by the game's adapter instead of the simple car controller gets the same full brake, aimed at
// where it stands, so that a gliding car holds still too.
void TSEventTriggerSuddenBrake::BrakeHard()
{
    DisableCarAI();
    stopEndsAt = engine().time().time() + stopTime;
    if (auto* simple = tAI->GetComponent<TSSimpleCar>()) {
        simple->OnAIUpdate(0.0f, 1.0f, 0.0f, 0.0f, false, Vector3::zero(), false);
        return;
    }
    if (auto* adapter = tAI->GetComponent<ZAVInputGetTrafficAILow>()) {
        adapter->OnAIUpdate(0.0f, 1.0f, 0.0f, 0.0f, false, tAI->transform().position(), false);
    }
}
