/*
 * Answers the player's touch with a particle burst. The trigger and collision handlers check the
 * toucher and fetch the systems, Play_VFX places, aims, scales and plays them, and AfterFiring
 * hides meshes and blocks repeats as configured. CrashBurstScale holds the arithmetic, so the
 * scaling can be used without the component. Each scaled burst also leaves its figures in the
 * component's fields.
 */
#include "world/props/ZAV_CrashableParticles.h"

#include <algorithm>

#include "actionphase/driving/PlayerTrigger.h"
#include "frame/audio/GameplayFX_AudioController.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "world/props/VFX_PoolManager.h"

// Null when neither way finds a body; the burst then counts the speed as zero.
const Rigidbody* CrashBurstScale::BodyOf(const Collider& collider)
{
    if (const Rigidbody* body = collider.attachedRigidbody()) return body;
    return collider.GetComponentInParent<Rigidbody>();
}

CrashBurstScale CrashBurstScale::Of(const Vector3& velocity, float rigidbodyVelocityLimit, float particlesMaxVelocity,
                                    bool changeSize, float maxSize, float minSize)
{
    CrashBurstScale scale;
    // The squared speed is divided by the limit, which must not be zero, and the result is not
    // capped at 1. With the defaults, speed 10 gives 100 / 40 = 2.5, so the particle speed is 4 *
    // 2.5 = 10.
    scale.normalizedVelocity = velocity.sqrMagnitude() / rigidbodyVelocityLimit;
    scale.particlesVelocity = particlesMaxVelocity * scale.normalizedVelocity;
    scale.particlesSize = maxSize * scale.normalizedVelocity;
    // With limits 3 and 0.5, a raw size of 7.5 comes down to 3 and one of 0.3 goes up to 0.5. The
    // minimum is applied last, so it wins if the two limits cross.
    if (changeSize) scale.particlesSize = std::max(std::min(scale.particlesSize, maxSize), minSize);
    return scale;
}

void CrashBurstScale::ApplyTo(ParticleSystem& system, bool changeSize) const
{
    system.main.startSpeedMultiplier = particlesVelocity;
    // Without size scaling the system keeps its own start size, and the unclamped figure is not
    // used here.
    if (changeSize) system.main.startSize = MinMaxCurve(particlesSize);
}

void ZAV_CrashableParticles::OnTriggerEnter(Collider& other)
{
    if (!ActivateOnTriggerEnter || alreadyTriggered || !other.GetComponent<PlayerTrigger>()) return;
    // With no systems to play, this path still goes on to AfterFiring and counts as fired; the
    // collision path returns earlier and stays ready.
    if (FetchSystems()) Play_VFX(other);
    AfterFiring();
}

void ZAV_CrashableParticles::OnCollisionEnter(const Collision& collision)
{
    if (!ActivateOnCollision || alreadyTriggered || !collision.gameObject) return;
    if (!collision.gameObject->GetComponent<PlayerTrigger>() || !collision.collider) return;
    if (!FetchSystems()) return;
    Play_VFX(*collision.collider);
    AfterFiring();
}

void ZAV_CrashableParticles::AfterFiring()
{
    if (MustHideMesh) HideMeshes();
    // Without OnlyOnce the flag stays as it is and the next touch fires again.
    if (OnlyOnce) alreadyTriggered = true;
}

bool ZAV_CrashableParticles::FetchSystems()
{
    if (useVFXPool) {
        const VFX_PoolManager* pool = VFX_PoolManager::instance();
        const ParticleSystemArray* systems = pool ? pool->GetVFX(VFX_Type) : nullptr;
        // Pool use replaces the whole list, and a missing pool or type empties it. Systems set on
        // the object last only with useVFXPool off.
        CrashableParticleVFX = systems ? *systems : ParticleSystemArray{};
    }
    return !CrashableParticleVFX.empty();
}

CrashBurstScale ZAV_CrashableParticles::Scale(const Collider& toucher)
{
    const Rigidbody* body = CrashBurstScale::BodyOf(toucher);
    // A toucher without a body gives zero speed, and so the minimum size when size scaling is on.
    const CrashBurstScale scale =
        CrashBurstScale::Of(body ? body->velocity() : Vector3{}, rigidbodyVelocityLimit, particlesMaxVelocity,
                            changeParticleSizeWithCollisionSpeed, maxParticleSizeWithCollision,
                            minParticleSizeWithCollision);
    normalizedVelocity = scale.normalizedVelocity;
    particlesVelocity = scale.particlesVelocity;
    particlesSize = scale.particlesSize;
    return scale;
}

void ZAV_CrashableParticles::Play_VFX(Collider& collider)
{
    const CrashBurstScale scale = Scale(collider);
    // The handlers have already fetched, but this method is public and a direct caller may not
    // have.
    FetchSystems();
    const Rigidbody* body = CrashBurstScale::BodyOf(collider);
    const Vector3 heading = body ? body->velocity() : Vector3{};
    for (const Ref<ParticleSystem>& system : CrashableParticleVFX) {
        if (!system) continue;
        system->transform().SetPosition(transform().position());
        // A zero heading has no direction to look along, so for a toucher at rest the system keeps
        // its earlier rotation.
        if (heading.sqrMagnitude() > 0.0f) system->transform().SetRotation(Quaternion::LookRotation(heading));
        scale.ApplyTo(*system, changeParticleSizeWithCollisionSpeed);
        system->Play();
    }
    if (SoundType != GAMEPLAY_FX_SOUND_TYPE::None) Sound_SFX();
}

// Plays without a toucher: speed, size and rotation stay as the systems last had them, and no
// sound is made.
void ZAV_CrashableParticles::Play_VFX()
{
    FetchSystems();
    for (const Ref<ParticleSystem>& system : CrashableParticleVFX) {
        if (!system) continue;
        system->transform().SetPosition(transform().position());
        system->Play();
    }
}

void ZAV_CrashableParticles::HideMeshes()
{
    // AfterFiring has checked this flag already, but a direct call reaches this point without that
    // check.
    if (MustHideMesh) {
        for (const Ref<MeshRenderer>& mesh : meshesToHide) {
            if (mesh) mesh->SetEnabled(false);
        }
    }
    // The sound depends on SoundType alone and plays even if no mesh was hidden.
    if (SoundType != GAMEPLAY_FX_SOUND_TYPE::None) Sound_SFX();
}

void ZAV_CrashableParticles::Sound_SFX()
{
    ManagerAudio* audio = ZAVAudioProxy::Manager();
    GameplayFX_AudioController* effects = audio ? audio->gameplayFX_AudioControllerManager.get() : nullptr;
    // Without an audio manager or effects controller the burst stays silent.
    if (effects) effects->PlayGameplayFXSoundEffect(SoundType, transform().position());
}
