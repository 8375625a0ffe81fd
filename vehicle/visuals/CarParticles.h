// The driving scene's one set of impact particles: a dust burst where the driven car hits something fast, and
// sparks and body-colour debris while that contact lasts. The three particle objects hang under the driven car
// while it is bound and go back under this object when it is released, so deleting a car never takes them
// with it. Particles show only while the contact's forward speed is above thresholdParticlesCarVelocity.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/particles.h"
#include "vehicle/physics/ICarParticles.h"

class BodyworkParticles;
class CarStatus;
class ZAV_CarInput;

class CarParticles : public Component, public ICarParticles {
public:
    Ref<BodyworkParticles> bodyworkParticles;
    Ref<ParticleSystem> dustParticleSystem;
    Ref<ParticleSystem> sparksParticleSystem;
    Ref<CarStatus> carStatus;
    Vector3 impactVelocityVector;                 // the car's velocity at the last impact
    float thresholdParticlesCarVelocity = 10.0f;  // m/s of forward contact speed
    float impactVelocity = 0.0f;                  // |last relative contact velocity · car forward|

    // Binds to the driving scene's current car.
    void Init();
    void Init(CarStatus* car);
    void Deinitialize();
    void CollisionEnter(const Collision& collision);
    void CollisionStay(const Collision& collision);
    void CollisionExit(const Collision& collision);

    void BindCar(GameObject& car) override;
    void CarCollisionEnter(const Collision& collision) override { CollisionEnter(collision); }
    void CarCollisionStay(const Collision& collision) override { CollisionStay(collision); }
    void CarCollisionExit(const Collision& collision) override { CollisionExit(collision); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNewCarInput(ZAV_CarInput* input);
    void ParentParticles(Transform* parent);
    Vector3 CarVelocity() const;
    float ForwardContactSpeed(const Collision& collision) const;
    static void PlaceLooking(ParticleSystem& system, const Vector3& point, const Vector3& lookAt);
};
