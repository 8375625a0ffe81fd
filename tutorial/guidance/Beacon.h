// A world beacon: a trigger sphere at its target with the on-screen marker that points there. When the player's
// car (a collider on the player layer with the player marker) enters the sphere, the beacon calls back with
// itself and, when its data says so, unregisters itself and goes. A beacon placed in a scene without a marker
// makes its own from the "ScreenBeacon" template; its trigger stays off until the beacon is set up.
#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/physics_collider.h"
#include "ui/widgets/BeaconData.h"

class ScreenBeacon;

class Beacon : public Component {
public:
    using Callback = std::function<void(Beacon*)>;

    static constexpr const char* kScreenBeaconResource = "ScreenBeacon";

    void Setup(Callback onReached);
    void Setup(const BeaconData& beaconData, Callback onReached);
    void Toggle(bool on);
    void Animate(bool sonar);
    void Deactivate();
    void Destroy();
    void ToggleDistanceLabel(bool on);
    GameObject* GetTarget();

    int playerLayer = 13;
    BeaconData data;
    Ref<ScreenBeacon> screenBeacon;
    Ref<SphereCollider> trigger;
    Callback callback;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void SetMarkerActive(bool active);
};
