// An item placed in the scene that stays frozen until the player's car touches it, then behaves physically,
// and returns to its place once the car is far away (checked every few game seconds).
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class GameObject;
class Rigidbody;
class ZAV_ActivateCollidersOnHit;

class ZAV_RepositionItemBehaviour : public Component {
public:
    Ref<GameObject> carReference;
    float minimunDistanceToRespawn = 100.0f;
    float secondsToRefresh = 3.0f;
    Ref<ZAV_ActivateCollidersOnHit> activateColliersOnHit;
    bool conditionFlag_goodAsNew = true;
    Vector3 originalGlobalPosition;
    Quaternion originalGlobalRotation = Quaternion::identity();
    Ref<Rigidbody> rb;
    Ref<GameObject> COM;

    void RepositionObject();

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Routine CheckReposition();
};
