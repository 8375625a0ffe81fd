// A crashable built of several loose parts (a stack of boxes): released together, each part flies on its own
// once the car hits, and the prop is always put back whole, every part at its place under the prop.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "world/props/ZAV_CrashableObject.h"

class Rigidbody;

class ZAV_CrashableObject_MultipleParts : public ZAV_CrashableObject {
public:
    // The parts' own layer, whose collisions among themselves are off from a release until the car's hit.
    static constexpr int kPartsLayer = 8;

    std::vector<Ref<Rigidbody>> SubParts;
    std::vector<Vector3> partsOriginalPosition;
    std::vector<Quaternion> partsOriginalRotation;
    bool partsHasBeenActive = false;

    void TriggerEnterBehaviour(Collider& other) override;
    void CollisionEnterBehaviour(const Collision& collision) override;
    void StopRigidbodyAfterHit_Logic() override;
    void RepositionObject() override;
    void DespawnPropElement() override;
    // Every part back under the prop at its saved local pose, immovable, without gravity, at rest.
    void ResetParts();

protected:
    void Awake() override;

private:
    void SetPartsCollideAmongThemselves(bool collide);
};
