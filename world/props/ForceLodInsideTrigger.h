// Holds a level-of-detail group at its most detailed level while the player's car is inside the volume.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class LODGroup;

class ForceLodInsideTrigger : public Component {
public:
    Ref<LODGroup> lodGroup;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

// A collider of the player's car: on the player layer and carrying the player-trigger marker.
bool IsPlayerVolumeCollider(const Collider& other);
