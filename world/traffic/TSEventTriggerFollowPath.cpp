/*
 * Lets its car run a predefined route and, when holding is asked for, starts it on the first entry
 * and hands it to normal traffic.
 */
#include "world/traffic/TSEventTriggerFollowPath.h"

#include "platform/engine.h"
#include "platform/physics_collider.h"
#include "world/traffic/TSTrafficAI.h"

// Without this flag the base SetCar returns before it appends the route.
void TSEventTriggerFollowPath::InitializeMe() { spawnCarOnStartingPoint = true; }

void TSEventTriggerFollowPath::SetCar(TSTrafficAI* car)
{
    TSEventTrigger::SetCar(car);
    if (!tAI) return;
    tAI->ignoreTrafficLight = true;
    if (disableCarUntilTriggeredByPlayer) DisableCarAI();
}

void TSEventTriggerFollowPath::OnTriggerEnter(Collider& other)
{
    (void)other;
    if (!disableCarUntilTriggeredByPlayer || !tAI) return;
    EnableCarAI();
    tAI->reservedForEventTrigger = false;
    if (!disableCarPlayerSensor) return;
    SetPlayerSensor(false);
    // A later entry moves this time on: entries at 100 s and 104 s give 114 s by default.
    sensorBackAt = engine().time().time() + playerSensorTempDisableTime;
}

void TSEventTriggerFollowPath::Update()
{
    if (sensorBackAt < 0.0 || engine().time().time() < sensorBackAt) return;
    sensorBackAt = -1.0;
    SetPlayerSensor(true);
}

void TSEventTriggerFollowPath::SetPlayerSensor(bool on)
{
    if (tAI && tAI->playerSensor) tAI->playerSensor->SetEnabled(on);
}
