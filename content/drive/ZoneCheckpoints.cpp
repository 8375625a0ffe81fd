#include "content/drive/ZoneCheckpoints.h"

#include "actionphase/driving/AutoRespawn.h"
#include "frame/ManagerScenes.h"

void ZoneCheckpoints::OnEnable()
{
    ManagerScenes::OnZoneLoaded.Remove(this, &ZoneCheckpoints::OnZoneLoaded);
    ManagerScenes::OnZoneLoaded.Add(this, &ZoneCheckpoints::OnZoneLoaded);
}

void ZoneCheckpoints::OnDisable()
{
    ManagerScenes::OnZoneLoaded.Remove(this, &ZoneCheckpoints::OnZoneLoaded);
}

// A garage or any other zone leaves the list as it was: the car is in no sector of its own then.
void ZoneCheckpoints::OnZoneLoaded(Zone loaded)
{
    if (!respawn) return;
    if (loaded == Zone::City) respawn->UpdateCheckpoints(city);
    if (loaded == Zone::Airport) respawn->UpdateCheckpoints(airport);
    if (loaded == Zone::Forest) respawn->UpdateCheckpoints(forest);
}
