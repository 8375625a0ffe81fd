// The leaf burst on the player's car body when it ploughs through a bush or tree, at the point of the body
// nearest the plant and scaled by the car's own speed.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "world/props/VFX_ID.h"

class MeshCollider;
class ParticleSystem;
class Rigidbody;
class ZAV_CrashableVegetation;

struct PlayerCar_VFX {
    CrashableParticleVfxType VFX_Type = CrashableParticleVfxType::none;
    std::vector<Ref<ParticleSystem>> VFX;
    float rigidbodyVelocityLimit = 40.0f;
    float particlesMaxVelocity = 4.0f;
    bool changeParticleSizeWithCollisionSpeed = false;
    float maxParticleSizeWithCollision = 3.0f;
    float minParticleSizeWithCollision = 0.5f;
    bool changeParticleCountWIthCollisionSpeed = false;
    int maxParticleCount = 80;
};

class ZAV_Crashable_PlayerCar_VFX : public Component {
public:
    std::vector<PlayerCar_VFX> car_Crashable_VFX;
    Ref<MeshCollider> carBodyCollision;
    Ref<Rigidbody> carBodyRibidbody;
    float crashable_VFX_HeightOffset = 0.5f;
    bool ActivateOnTriggerEnter = true;
    bool ActivateOnCollision = true;
    float normalizedVelocity = 0.0f;
    float particlesVelocity = 0.0f;
    float particlesSize = 0.0f;
    int particleCountLimit = 0;
    Ref<ZAV_CrashableVegetation> crashableParticlesElement;
    Vector3 particlePosition;

    void Set_VFX(Collider& collider);
    void Play_VFX(Collider& collider, const PlayerCar_VFX* entry);
    void Play_VFX(const PlayerCar_VFX& entry);

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void FindCarBody();
};
