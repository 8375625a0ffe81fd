/*
 * Turns the time since a wheel last emitted into a burst of particles at its contact point. The
 * caller keeps that time for each wheel and passes it back in on the next call, so one emitter can
 * serve many wheels without holding state for them. OnEnable must have found the particle system
 * first; otherwise the timing still advances but nothing is drawn.
 */
#include "vehicle/physics/TireParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/particles.h"
#include "vehicle/physics/VehicleRandom.h"

void TireParticleEmitter::OnEnable()
{
    particles = GetComponent<ParticleSystem>();
}

Color32 TireParticleEmitter::PickColor(const Vector4& first, const Vector4& second, bool random)
{
    // One random value blends all four channels together, so a picked colour lies on the straight
    // line between the two.
    const Vector4 colour = random ? first + (second - first) * VehicleRandom::Value() : first;
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(std::clamp(Mathf::RoundHalfToEven(channel * 255.0f), 0, 255));
    };
    return {byte(colour.x), byte(colour.y), byte(colour.z), byte(colour.w)};
}

// The callers pass an intensity ratio; the lifetime rule does not use it.
float TireParticleEmitter::EmitParticle(const Vector3& position, const Vector3& wheelVelocity, const Vector3& tireVelocity,
                                        float pressureRatio, float, float lastParticleTime)
{
    if (!isActiveAndEnabled()) return -1.0f;
    const float now = static_cast<float>(engine().time().time());
    const float last = lastParticleTime < 0.0f ? now : lastParticleTime;
    // At 10 per second, 0.25 s since the last emission gives floor(2.5) = 2 particles. A last time
    // shuffled into the future gives a negative count.
    const int count = static_cast<int>(std::floor((now - last) * emissionRate));
    // Handing back the old time lets short frames add up until a whole particle is due.
    if (count < 1) return last;
    float lifetime = 0.0f;
    if (mode == Mode::PressureAndVelocity) {
        const float span = maxVelocity - minVelocity;
        const float speed = span == 0.0f ? 0.0f
                                         : Mathf::Clamp01((wheelVelocity.magnitude() + tireVelocity.magnitude() - minVelocity) / span);
        lifetime = maxLifetime * pressureRatio * speed;
    }
    if (lifetime <= 0.0f) return -1.0f;
    for (int i = 0; i < count; ++i) {
        EmitParams particle;
        particle.position = position;
        particle.velocity = wheelVelocity * 0.9f + tireVelocity * tireVelocityRatio;
        const float particleLifetime = lifetime * VehicleRandom::Range(0.6f, 1.4f);
        particle.startLifetime = particleLifetime;
        particle.startSize = particleLifetime / maxLifetime;
        particle.rotation = VehicleRandom::Range(0.0f, 360.0f);
        particle.angularVelocity = 0.0f;
        particle.startColor = PickColor(Color1, Color2, randomColor);
        particle.randomSeed = static_cast<std::uint32_t>(VehicleRandom::Range(0, 20000));
        if (particles) particles->Emit(particle, 1);
    }
    // With a shuffle of 0.5 and a rate of 10 the time moves by up to 0.05 s either way. A zero
    // rate has already returned above, as its count is 0.
    return now + VehicleRandom::Range(-emissionShuffle, emissionShuffle) / emissionRate;
}
