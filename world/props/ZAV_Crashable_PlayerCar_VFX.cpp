/*
 * Plays the car-side burst when the car touches a plant. A trigger or collision passes the other
 * collider to Set_VFX, which looks for a ZAV_CrashableVegetation on it and hands each entry of the
 * matching type to the scaled Play_VFX. That method finds the car body, works out where and how
 * strongly to burst, and keeps the results in fields that the next burst overwrites.
 */
#include "world/props/ZAV_Crashable_PlayerCar_VFX.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/particles.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "world/props/ZAV_CrashableVegetation.h"

void ZAV_Crashable_PlayerCar_VFX::OnTriggerEnter(Collider& other)
{
    if (ActivateOnTriggerEnter) Set_VFX(other);
}

void ZAV_Crashable_PlayerCar_VFX::OnCollisionEnter(const Collision& collision)
{
    if (ActivateOnCollision && collision.collider) Set_VFX(*collision.collider);
}

void ZAV_Crashable_PlayerCar_VFX::Set_VFX(Collider& collider)
{
    crashableParticlesElement = collider.GetComponent<ZAV_CrashableVegetation>();
    const ZAV_CrashableVegetation* plant = crashableParticlesElement.get();
    if (!plant) return;
    for (const PlayerCar_VFX& entry : car_Crashable_VFX) {
        // The loop does not stop at the first match, so several entries of one type burst
        // together. Both sides default to none, and none matches none.
        if (entry.VFX_Type == plant->playerCarCrashableParticleType) Play_VFX(collider, &entry);
    }
}

void ZAV_Crashable_PlayerCar_VFX::FindCarBody()
{
    // If either reference is missing, both lookups run again on the next burst. The mesh search
    // starts at the parent, so it also reaches siblings of this object.
    if (carBodyCollision && carBodyRibidbody) return;
    Transform* parent = transform().parent();
    carBodyCollision = parent ? parent->gameObject().GetComponentInChildren<MeshCollider>() : nullptr;
    carBodyRibidbody = GetComponentInParent<Rigidbody>();
}

void ZAV_Crashable_PlayerCar_VFX::Play_VFX(Collider& collider, const PlayerCar_VFX* entry)
{
    if (!entry) {
        engine().log().Error("playerCarVFX null");
        return;
    }
    FindCarBody();
    const Vector3 plant = collider.transform().position();
    // Without a body mesh the burst falls back to this object's own position.
    const Vector3 nearest = carBodyCollision ? carBodyCollision->ClosestPoint(plant) : transform().position();
    particlePosition = nearest + Vector3{0.0f, crashable_VFX_HeightOffset, 0.0f};
    const Vector3 velocity = carBodyRibidbody ? carBodyRibidbody->velocity() : Vector3{};
    const CrashBurstScale scale =
        CrashBurstScale::Of(velocity, entry->rigidbodyVelocityLimit, entry->particlesMaxVelocity,
                            entry->changeParticleSizeWithCollisionSpeed, entry->maxParticleSizeWithCollision,
                            entry->minParticleSizeWithCollision);
    normalizedVelocity = scale.normalizedVelocity;
    particlesVelocity = scale.particlesVelocity;
    particlesSize = scale.particlesSize;
    // The cast drops the fraction: 80 particles at a normalized speed of 0.26 give 20.8, so the
    // limit is 20.
    particleCountLimit = static_cast<int>(static_cast<float>(entry->maxParticleCount) * normalizedVelocity);
    for (const Ref<ParticleSystem>& system : entry->VFX) {
        if (!system) continue;
        scale.ApplyTo(*system, entry->changeParticleSizeWithCollisionSpeed);
        if (entry->changeParticleCountWIthCollisionSpeed) system->main.maxParticles = particleCountLimit;
        system->transform().SetPosition(particlePosition);
        system->Play();
    }
}

// Plays an entry as it stands, with no scaling, count limit or move to the contact point.
void ZAV_Crashable_PlayerCar_VFX::Play_VFX(const PlayerCar_VFX& entry)
{
    for (const Ref<ParticleSystem>& system : entry.VFX) {
        if (system) system->Play();
    }
}
