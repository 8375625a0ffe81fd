/*
 * Keeps one live instance and a list of beacons in registration order. Both ways of registering
 * pass the current marker visibility to the beacon before its setup, so one added while markers
 * are hidden is told so too. Removal deactivates the beacon, drops it from the list and destroys
 * it only on request.
 */
#include "ui/widgets/BeaconManager.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "tutorial/guidance/Beacon.h"

void BeaconManager::Awake()
{
    if (_instance && _instance.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    _instance = this;
}

void BeaconManager::OnDestroy()
{
    // A destroyed duplicate must not clear the pointer to the manager that is still registered.
    if (_instance.get() == this) _instance = nullptr;
}

void BeaconManager::RegisterBeacon(Beacon* beacon, Callback callback)
{
    if (!beacon) return;
    beacon->Toggle(toggle);
    beacon->Setup(std::move(callback));
    beacons.emplace_back(beacon);
}

Beacon* BeaconManager::RegisterBeacon(const BeaconData& data, Callback callback)
{
    GameObject* created = engine().Instantiate(beaconTemplate);
    Beacon* beacon = created ? created->GetComponentInChildren<Beacon>(true) : nullptr;
    if (!beacon) return nullptr;
    beacon->Toggle(toggle);
    beacon->Setup(data, std::move(callback));
    beacons.emplace_back(beacon);
    return beacon;
}

void BeaconManager::UnRegisterBeacon(Beacon* beacon, bool removeBeacon)
{
    if (!beacon) return;
    beacon->Deactivate();
    auto found = std::find_if(beacons.begin(), beacons.end(), [beacon](const Ref<Beacon>& b) { return b.get() == beacon; });
    // A beacon missing from the list is still deactivated, and destroyed if asked.
    if (found != beacons.end()) beacons.erase(found);
    if (removeBeacon) beacon->Destroy();
}

void BeaconManager::UnRegisterAllBeacons(bool removeBeacon)
{
    const std::vector<Ref<Beacon>> registered = beacons;
    for (const Ref<Beacon>& beacon : registered) {
        if (beacon) UnRegisterBeacon(beacon.get(), removeBeacon);
    }
}

void BeaconManager::AnimateCurrentBeacon()
{
    // The current beacon is the one registered last.
    if (beacons.empty() || !beacons.back()) return;
    beacons.back()->Animate(true);
}

void BeaconManager::ToggleBeacons(bool state)
{
    toggle = state;
    for (const Ref<Beacon>& beacon : beacons) {
        if (beacon) beacon->Toggle(state);
    }
}
