// A prop placed in the scene that bursts into particles when the player's car drives through it, faster
// particles for a faster car, and optionally comes back when the car leaves.
#pragma once

#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"

class GameObject;
class ParticleSystem;

struct ParticleVisualsSetting {
    Color particleColor = Color::white();
    Ref<ParticleSystem> particleSystem;
};

class ZAV_BreakableObjectBehaviour : public Component {
public:
    Ref<Collider> myCollider;
    Ref<GameObject> body;
    std::vector<ParticleVisualsSetting> particles;
    float maxCollisionSpeed = 20.0f;
    bool Exploded = false;
    bool autoRespawn = false;
    float minimunMaxParticleVelocity = 4.0f;
    float maximumMaxParticleVelocity = 15.0f;
    bool changeParticleColor = true;
    Ref<GameObject> particleSystemParent;
    bool reposition_active = false;
    bool reposition_rotation_active = false;
    float speedImpact = 0.0f;

    // The particles' start speed for a car at speedImpact: from the minimum at rest to the maximum at
    // maxCollisionSpeed and above.
    float ParticleSpeedFor(float speed) const;
    void ResetProp();
    void PlayExplosionEffect();
    void ChangeColor();
    void OnCarInstantiated(GameObject* car) { (void)car; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    virtual void TriggerEnterReaction(Collider& other);
    virtual void TriggerExitReaction(Collider& other);
};
