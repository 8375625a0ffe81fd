/*
 * Answers the player's car touching a plant, by trigger or by collision, with a particle burst and
 * a sound. Both entry points check for PlayerTrigger, the pool, their own activation switch and
 * alreadyTriggered, then have FetchSystems refill CrashableParticleVFX for the plant's type. That
 * refill must come before Play_VFX, which loops over whatever the array holds.
 */
#include "world/props/ZAV_CrashableVegetation.h"

#include "actionphase/driving/PlayerTrigger.h"
#include "platform/game_object.h"
#include "platform/particles.h"
#include "platform/physics_collider.h"
#include "platform/physics_types.h"
#include "world/props/VFX_PoolManager.h"

bool ZAV_CrashableVegetation::FetchSystems()
{
    const VFX_PoolManager* pool = VFX_PoolManager::instance();
    const ParticleSystemArray* systems = pool ? pool->GetVegetationVFX(playerCarCrashableParticleType) : nullptr;
    // A missing pool or a null result empties the array, so systems from an earlier contact are
    // not replayed.
    CrashableParticleVFX = systems ? *systems : ParticleSystemArray{};
    return !CrashableParticleVFX.empty();
}

void ZAV_CrashableVegetation::OnTriggerEnter(Collider& other)
{
    if (!other.GetComponent<PlayerTrigger>() || !VFX_PoolManager::instance()) return;
    if (!ActivateOnTriggerEnter || alreadyTriggered) return;
    if (FetchSystems()) Play_VFX(other);
    AfterFiring();
}

void ZAV_CrashableVegetation::OnCollisionEnter(const Collision& collision)
{
    if (!collision.gameObject || !collision.collider || !collision.gameObject->GetComponent<PlayerTrigger>()) return;
    if (!VFX_PoolManager::instance() || !ActivateOnCollision || alreadyTriggered) return;
    if (!FetchSystems()) return;
    Play_VFX(*collision.collider);
    AfterFiring();
}

void ZAV_CrashableVegetation::Play_VFX(Collider& collider)
{
    const CrashBurstScale scale = Scale(collider);
    for (const Ref<ParticleSystem>& system : CrashableParticleVFX) {
        if (!system) continue;
        scale.ApplyTo(*system, changeParticleSizeWithCollisionSpeed);
        // The systems come from the pool, not the plant, so they are moved here before Play.
        system->transform().SetPosition(transform().position());
        system->Play();
    }
    Sound_SFX();
}
