/*
 * Binds a trigger to one traffic car and its navigation, and switches both on or off together for
 * derived triggers. Awake looks up the manager before InitializeMe, so that hook can already
 * resolve points.
 */
#include "world/traffic/TSEventTrigger.h"

#include "platform/engine.h"
#include "world/traffic/TSMainManager.h"
#include "world/traffic/TSTrafficAI.h"

void TSEventTrigger::Awake()
{
    if (!manager) manager = engine().FindObjectOfType<TSMainManager>();
    InitializeMe();
}

void TSEventTrigger::SetCar(TSTrafficAI* car)
{
    tAI = car;
    nav = car ? car->NavigateToWaypoints() : nullptr;
    if (!car) return;
    car->InitializeMe();
    if (!spawnCarOnStartingPoint) return;
    car->reservedForEventTrigger = true;
    // This overload appends to the route already planned; it does not replace it.
    if (nav) nav->AddNextTrackToPath(carPredefinedPath);
}

void TSEventTrigger::DisableCarAI()
{
    if (tAI) tAI->SetEnabled(false);
    if (nav) nav->SetEnabled(false);
}

void TSEventTrigger::EnableCarAI()
{
    if (tAI) tAI->SetEnabled(true);
    if (nav) nav->SetEnabled(true);
}

TSPoints* TSEventTrigger::Point(const TSPointReference& reference) const
{
    return manager ? manager->Point(reference.lane, reference.connector, reference.point) : nullptr;
}
