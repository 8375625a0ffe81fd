// A surface's tire particles (dust, gravel, grass bits) thrown from the contact patch: the emitter of one
// ground material, fed by every wheel on that ground.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

class ParticleSystem;
struct Color32;

class TireParticleEmitter : public Component {
public:
    enum class Mode { PressureAndSkid = 0, PressureAndVelocity = 1 };

    Mode mode = Mode::PressureAndSkid;
    float emissionRate = 10.0f;   // per second
    float emissionShuffle = 0.0f;
    float maxLifetime = 7.0f;     // s
    float minVelocity = 1.0f;     // m/s
    float maxVelocity = 15.0f;
    float tireVelocityRatio = 0.5f;
    Vector4 Color1{1.0f, 1.0f, 1.0f, 1.0f};
    Vector4 Color2{0.5f, 0.5f, 0.5f, 1.0f};
    bool randomColor = false;
    ParticleSystem* particles = nullptr;   // its particle system, on the same object

    // The new last-particle time, or -1 when this emitter gives nothing (inactive, or no lifetime).
    float EmitParticle(const Vector3& position, const Vector3& wheelVelocity, const Vector3& tireVelocity,
                       float pressureRatio, float intensityRatio, float lastParticleTime);

    // Color1, or a random blend towards Color2; channels rounded to bytes half to even.
    static Color32 PickColor(const Vector4& first, const Vector4& second, bool random);

protected:
    void OnEnable() override;
};
