// The load of a cargo-carrying traffic vehicle: a hit from anything outside the ignored layers drops the cargo
// (each cargo spot spawns its prop as a loose body), and the cargo spots go back to their far state when the
// vehicle leaves traffic.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"

class PropSpawnerTrafficCargo;
class Rigidbody;

class ZAVTrafficCargoLogic : public Component {
public:
    std::vector<Ref<PropSpawnerTrafficCargo>> CargoObjectSpawner;
    Rigidbody* myrigidbody = nullptr;
    std::uint32_t ignoreCollissions = 0;   // layer mask
    static inline Event<ZAVTrafficCargoLogic*> TraffiCargoHitted;

protected:
    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnDisable() override;

private:
    bool Ignored(const Collision& collision) const;
};
