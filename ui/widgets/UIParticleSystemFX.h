// A UI particle burst that can fly to a target: ApplyGravity, called while the particles should travel, turns
// the first 1000 live particles towards the target in the screen plane.
#pragma once

#include <array>

#include "platform/component.h"
#include "platform/particles.h"
#include "platform/rect_transform.h"

class UIParticleSystemFX : public Component {
public:
    static constexpr std::size_t kMaxParticles = 1000;

    void Play();
    void ApplyColor(const ColorOverLifetime& color);
    void ApplyGravity();
    void Stop();

    Ref<ParticleSystem> mainPs;
    Ref<RectTransform> particlesTarget;
    bool limitVelocityModuleEnabled = false;
    float gravityVelocityModifier = 3.0f;
    std::array<Particle, kMaxParticles> particles{};

protected:
    void Awake() override;
};
