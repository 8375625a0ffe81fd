/*
 * Turns a player trigger's entry into one burst: the car's speed is stored first, the effects are
 * moved if asked, then the body is hidden and the particles start. Exploded blocks further bursts
 * until ResetProp clears it, which happens on exit with autoRespawn or at the next enable.
 */
#include "world/props/ZAV_BreakableObjectBehaviour.h"

#include <algorithm>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/particles.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"

void ZAV_BreakableObjectBehaviour::Start()
{
    gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer);
}

void ZAV_BreakableObjectBehaviour::OnEnable()
{
    // Exploded outlives a disable, so a prop that had burst comes back whole when it is enabled
    // again.
    if (Exploded) ResetProp();
}

void ZAV_BreakableObjectBehaviour::OnDisable()
{
    StopAllRoutines();
}

void ZAV_BreakableObjectBehaviour::OnTriggerEnter(Collider& other)
{
    if (other.GetComponent<PlayerTrigger>()) TriggerEnterReaction(other);
}

void ZAV_BreakableObjectBehaviour::OnTriggerExit(Collider& other)
{
    if (other.GetComponent<PlayerTrigger>()) TriggerExitReaction(other);
}

void ZAV_BreakableObjectBehaviour::TriggerEnterReaction(Collider& other)
{
    const Rigidbody* carBody = other.attachedRigidbody();
    // A collider without a rigidbody counts as speed 0, which gives the slowest particles.
    speedImpact = carBody ? carBody->velocity().magnitude() : 0.0f;
    if (GameObject* parent = particleSystemParent.get()) {
        Transform& effects = parent->transform();
        const Vector3 at = other.transform().position();
        if (reposition_active) effects.SetPosition({at.x, at.y, effects.position().z});
        if (reposition_rotation_active) effects.SetRotation(Quaternion::LookRotation(other.transform().forward()));
    }
    // The effects are moved on each entry, but the burst plays only if the prop is still whole.
    if (!Exploded) PlayExplosionEffect();
    Exploded = true;
}

void ZAV_BreakableObjectBehaviour::TriggerExitReaction(Collider& other)
{
    (void)other;
    if (autoRespawn) ResetProp();
}

void ZAV_BreakableObjectBehaviour::ResetProp()
{
    if (body) body->SetActive(true);
    if (myCollider) myCollider->SetEnabled(true);
    Exploded = false;
}

float ZAV_BreakableObjectBehaviour::ParticleSpeedFor(float speed) const
{
    // A zero maxCollisionSpeed gives share 0 instead of a division by zero. With the default
    // values, speed 10 gives 10 / 20 = 0.5 and so 4 + 0.5 × 11 = 9.5, while speed 40 is capped at
    // 15.
    const float share = maxCollisionSpeed != 0.0f ? std::clamp(speed / maxCollisionSpeed, 0.0f, 1.0f) : 0.0f;
    return minimunMaxParticleVelocity + share * (maximumMaxParticleVelocity - minimunMaxParticleVelocity);
}

void ZAV_BreakableObjectBehaviour::PlayExplosionEffect()
{
    if (changeParticleColor) ChangeColor();
    if (body) body->SetActive(false);
    // With autoRespawn the collider stays on, because the prop returns from OnTriggerExit and a
    // disabled trigger could not be left in the normal way.
    if (myCollider && !autoRespawn) myCollider->SetEnabled(false);
    const float speed = ParticleSpeedFor(speedImpact);
    for (const ParticleVisualsSetting& setting : particles) {
        ParticleSystem* system = setting.particleSystem.get();
        if (!system) continue;
        system->main.startSpeed = MinMaxCurve(speed);
        // Looping is switched off so that one hit gives one burst, whatever the system was set to.
        system->main.loop = false;
        system->Play();
    }
}

void ZAV_BreakableObjectBehaviour::ChangeColor()
{
    for (const ParticleVisualsSetting& setting : particles) {
        ParticleSystem* system = setting.particleSystem.get();
        ParticleSystemRenderer* renderer = system ? system->GetComponent<ParticleSystemRenderer>() : nullptr;
        if (auto material = renderer ? renderer->material() : nullptr) material->SetColor("_Tint", setting.particleColor);
    }
}
