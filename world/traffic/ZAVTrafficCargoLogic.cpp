/*
 * Turns collisions into cargo drops. A contact that passes the layer mask makes each assigned
 * spawner create its LOD0 prop, and the static event follows, so listeners run after the spawners
 * were called. Disabling asks the same spawners for LOD3.
 */
#include "world/traffic/ZAVTrafficCargoLogic.h"

#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "world/props/PropSpawnerTrafficCargo.h"

void ZAVTrafficCargoLogic::Awake()
{
    if (!myrigidbody) myrigidbody = GetComponentInParent<Rigidbody>();
}

bool ZAVTrafficCargoLogic::Ignored(const Collision& collision) const
{
    if (!collision.gameObject) return true;
    const int layer = collision.gameObject->layer();
    // The range test keeps the shift defined on 32 bits; layer 5 tests mask bit 32.
    return layer >= 0 && layer < 32 && (ignoreCollissions & (1u << layer)) != 0;
}

void ZAVTrafficCargoLogic::OnCollisionEnter(const Collision& collision)
{
    if (Ignored(collision)) return;
    for (const Ref<PropSpawnerTrafficCargo>& spawner : CargoObjectSpawner) {
        if (spawner) spawner->InstantiateLOD0();
    }
    TraffiCargoHitted.Raise(this);
}

void ZAVTrafficCargoLogic::OnDisable()
{
    for (const Ref<PropSpawnerTrafficCargo>& spawner : CargoObjectSpawner) {
        if (spawner) spawner->InstantiateLOD3();
    }
}
