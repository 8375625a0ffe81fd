// Stops every active collider under one object colliding with every active collider under another.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class Collider;
class GameObject;

class IgnoreAllCollidersInObject : public Component {
public:
    Ref<GameObject> myObject;
    Ref<GameObject> targetObject;
    std::vector<Ref<Collider>> myColliders;
    std::vector<Ref<Collider>> otherObjectColliders;

    void Initialize();

protected:
    void Awake() override;
};
