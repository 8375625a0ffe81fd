// A particle emitter kept as data: what the tire effects ask of a particle system (play, stop and clear,
// emission on or off, emit one particle with its parameters), recorded so the null renderer and tests can see
// it. The render model's particle systems take its place once they land; the effects only use this surface.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

struct ParticleColor32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const ParticleColor32&, const ParticleColor32&) = default;
};

struct EmitParams {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1.0f;
    float startSize = 1.0f;
    float rotation = 0.0f;          // degrees
    float angularVelocity = 0.0f;
    ParticleColor32 startColor;
    std::uint32_t randomSeed = 0;
};

class ParticleEmitterData : public Component {
public:
    // The newest particles, oldest first; bounded, so a long drive keeps the last kKept.
    static constexpr std::size_t kKept = 256;

    bool isPlaying() const { return playing; }
    bool emissionEnabled() const { return emission; }
    void SetEmissionEnabled(bool value) { emission = value; }
    void Play() { playing = true; }
    // Stop emitting; with clear, the particles alive go too.
    void Stop(bool clear = false);
    void Emit(const EmitParams& particle, int count = 1);

    const std::vector<EmitParams>& recent() const { return particles; }
    std::uint64_t emittedCount() const { return emitted; }

private:
    std::vector<EmitParams> particles;
    std::uint64_t emitted = 0;
    bool playing = false;
    bool emission = true;
};
