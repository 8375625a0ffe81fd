/*
 * Awake remembers whether the system limits particle velocity, ApplyGravity switches that limit
 * off while it steers, and Play puts the remembered setting back before a new burst.
 */
#include "ui/widgets/UIParticleSystemFX.h"

#include "platform/transform.h"

#include <span>

void UIParticleSystemFX::Awake()
{
    if (mainPs) limitVelocityModuleEnabled = mainPs->limitVelocityOverLifetime.enabled;
}

void UIParticleSystemFX::Play()
{
    if (!mainPs) return;
    mainPs->limitVelocityOverLifetime.enabled = limitVelocityModuleEnabled;
    mainPs->Play(true);
}

void UIParticleSystemFX::ApplyColor(const ColorOverLifetime& color)
{
    if (!mainPs) return;
    mainPs->colorOverLifetime.colorKeys = color.colorKeys;
    mainPs->colorOverLifetime.alphaKeys = color.alphaKeys;
}

void UIParticleSystemFX::ApplyGravity()
{
    if (!mainPs || !particlesTarget) return;
    mainPs->limitVelocityOverLifetime.enabled = false;
    // The member array is reused as the buffer, and just the first alive entries are valid after
    // this call.
    const int alive = mainPs->GetParticles(std::span<Particle>(particles));
    const Vector3 target = particlesTarget->transform().position();
    for (int i = 0; i < alive; ++i) {
        Particle& particle = particles[static_cast<std::size_t>(i)];
        // The velocity is replaced, not added to, and grows with distance: at modifier 3, a
        // particle 2 units away moves at 6 units per second and slows as it nears the target.
        const Vector3 pull = (target - particle.position) * gravityVelocityModifier;
        particle.velocity = {pull.x, pull.y, 0.0f};
    }
    mainPs->SetParticles(std::span<const Particle>(particles.data(), static_cast<std::size_t>(alive)));
}

void UIParticleSystemFX::Stop()
{
    if (mainPs) mainPs->Stop(true);
}
