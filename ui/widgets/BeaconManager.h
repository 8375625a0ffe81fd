// The registry of the driving scene's live beacons: it makes world beacons from its template or takes ones
// already in the scene, keeps them in registration order, and shows or hides all their markers at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/sprite.h"
#include "ui/widgets/BeaconData.h"

class Beacon;

class BeaconManager : public Component {
public:
    using Callback = std::function<void(Beacon*)>;

    static BeaconManager* instance() { return _instance.get(); }

    void RegisterBeacon(Beacon* beacon, Callback callback);
    Beacon* RegisterBeacon(const BeaconData& data, Callback callback);
    void UnRegisterBeacon(Beacon* beacon, bool removeBeacon);
    // Walks a copy of the list: each removal shrinks the list itself.
    void UnRegisterAllBeacons(bool removeBeacon);
    void AnimateCurrentBeacon();
    void ToggleBeacons(bool state);

    std::vector<std::shared_ptr<Sprite>> sprites;   // by BeaconType value
    std::string beaconTemplate;                     // the world beacon with its marker
    std::vector<Ref<Beacon>> beacons;
    bool toggle = true;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<BeaconManager> _instance;
};
