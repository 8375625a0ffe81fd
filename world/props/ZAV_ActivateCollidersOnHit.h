// Colliders of an item that take part only while it is loose.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class ZAV_ActivateCollidersOnHit : public Component {
public:
    std::vector<Ref<Collider>> collidersToActivate;

    void ActivateColliders(bool activate);
};
