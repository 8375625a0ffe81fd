// Each time it becomes active, stops the colliders on its own object (not its children) colliding with every
// collider on the objects of the listed colliders.
#pragma once

#include <span>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class Collider;

class IgnoreCollider : public Component {
public:
    std::vector<Ref<Collider>> ignoreColliders;

    void SelfIfnore(std::span<Collider* const> externalColliders, std::span<Collider* const> ownColliders);

protected:
    void OnEnable() override;
};
