// The out-of-bounds volume under the world: the player's car falling into it is put back at the safe point of
// the zone the driver last reported loaded (the city's when the zone is none of the three).
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/physics.h"

class LifeGuard : public Component {
public:
    Ref<GameObject> cityPoint;
    Ref<GameObject> airportPoint;
    Ref<GameObject> forestPoint;
    Ref<Rigidbody> carRigidbodyRef;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    const GameObject* SafePoint() const;
};
