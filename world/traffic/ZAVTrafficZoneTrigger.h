// A traffic zone: while the player's car is inside its trigger, the spawner on its first child is switched on,
// and with `attachToCar` that spawner rides on `car` so the fleet keeps around the player. Every player collider
// inside is counted, so leaving with one of two keeps the spawner on.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"

class GameObject;
class TSTrafficSpawner;

class ZAVTrafficZoneTrigger : public Component {
public:
    enum class TrafficZoneTriggerName { AirportSourroundings = 0, Aiport_parking = 1, Aiport_special = 2, City = 3, Offroad = 4 };

    TrafficZoneTriggerName zoneName = TrafficZoneTriggerName::City;
    std::uint32_t playerLayer = 1u << 13;   // layers that count as the player
    bool attachToCar = true;
    Ref<GameObject> car;   // the player's car or an object that follows it
    TSTrafficSpawner* spawner = nullptr;
    int triggerCount = 0;
    bool inited = false;

    static inline Event<> TrafficZoneEntered;

    void Init();
    void Enable();
    void Disable();

protected:
    void Start() override { Init(); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool IsPlayer(const Collider& other) const;
};
