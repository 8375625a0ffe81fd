/*
 * Puffs smoke from the skidding wheels of the car it is attached to. Initializing sizes the
 * per-wheel state and parents this object to the car; Update then turns each wheel's slip and
 * accumulated skid time into two ratios, from which EmitSmoke builds a particle. The raw
 * controller pointer is used only after controllerAlive, set and cleared together with it, has
 * been checked.
 */
#include "vehicle/physics/ZAV_TireSmoke.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/particles.h"
#include "vehicle/physics/TireParticleEmitter.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/physics/VehicleRandom.h"

void ZAV_TireSmoke::OnEnable()
{
    particles = GetComponent<ParticleSystem>();
    if (particles) particles->Stop();
}

void ZAV_TireSmoke::Initialize_TireSmoke(Tarmic::VehicleController& controller)
{
    SetEnabled(true);
    _vehicleController = &controller;
    controllerAlive = &controller;
    particleState.assign(controller.wheelData().size(), WheelSmokeParticleState{});
    transform().SetParent(&controller.transform(), false);
    transform().SetLocalPosition(Vector3::zero());
    transform().SetLocalRotation(Quaternion::identity());
    transform().SetLocalScale(Vector3::one());
}

void ZAV_TireSmoke::Deinitialize_TireSmoke()
{
    _vehicleController = nullptr;
    controllerAlive.reset();
    transform().SetParent(nullptr);
}

namespace {
float Ratio(float value, float min, float max)
{
    // Equal bounds would divide by zero; the 0 returned instead makes EmitSmoke emit nothing.
    return max == min ? 0.0f : Mathf::Clamp01((value - min) / (max - min));
}
}   // namespace

void ZAV_TireSmoke::Update()
{
    if (!_vehicleController || !controllerAlive) return;
    const Tarmic::VehicleController& controller = *_vehicleController;
    const auto& wheels = controller.wheelData();
    // Keeps the per-wheel index below valid if the wheel count changes, at the cost of restarting
    // every wheel's timers.
    if (particleState.size() != wheels.size()) particleState.assign(wheels.size(), WheelSmokeParticleState{});
    const float frameTime = engine().time().deltaTime();
    const Rigidbody* body = controller.cachedRigidbody();
    const Vector3 velocity = body ? body->velocity() : Vector3::zero();
    const Vector3 forward = controller.transform().forward();
    // A car at rest has no direction of travel, so it gets angle 0, which is not sideways for any
    // minimum angle of zero or more.
    const float angle = velocity.sqrMagnitude() > 0.0f ? Vector3::Angle(velocity, forward) : 0.0f;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const auto& wd = wheels[i];
        WheelSmokeParticleState& state = particleState[i];
        const float slip = Ratio(wd.combinedTireSlip, minSlipForSmoke, maxSlipForSmoke);
        const Vector3 position = wd.hit.point + smokeParticlePositionOffset;
        // Sliding sideways starts the smoke half-way up its build-up.
        if (minAngleForLateralSliping < angle && angle < 180.0f - minAngleForLateralSliping &&
            state.timeSkiding < minTimeSkidingForSmoke) {
            // With limits of 1 and 3 the skid time jumps to 2, a density of about 0.5. Only wheels
            // still below the minimum jump, so one that has built up further is not pulled back.
            state.timeSkiding = 0.5f * (minTimeSkidingForSmoke + maxTimeSkidingForSmoke);
        }
        // Skid time drains twice as fast as it builds: one second of skidding is gone after half a
        // second of grip.
        state.timeSkiding += slip > 0.05f && wd.grounded ? frameTime : -2.0f * frameTime;
        state.timeSkiding = Mathf::Clamp(state.timeSkiding, 0.0f, maxTimeSkidingForSmoke);
        const float density = Ratio(state.timeSkiding, minTimeSkidingForSmoke, maxTimeSkidingForSmoke);
        state.timeSinceLastParticle += frameTime;
        // At most one puff per wheel per frame, however short timeBetweenParticles is.
        if (state.timeSinceLastParticle >= timeBetweenParticles) {
            EmitSmoke(position, wd.velocity, slip, density);
            state.timeSinceLastParticle = 0.0f;
        }
    }
}

void ZAV_TireSmoke::EmitSmoke(const Vector3& position, const Vector3& wheelVelocity, float slip, float density)
{
    // Slip sets the puff's size, density its lifetime and opacity; either one near zero drops the
    // puff.
    if (slip < 0.05f || density < 0.05f || !isActiveAndEnabled()) return;
    const float lifetime = maxLifetime * density;
    if (lifetime <= 0.05f) return;
    EmitParams particle;
    particle.position = position;
    particle.velocity = wheelVelocity * tireVelocityRatio;
    particle.startLifetime = lifetime;
    particle.startSize = minParticleSize + Mathf::Clamp01(slip) * (maxParticleSize - minParticleSize);
    particle.rotation = VehicleRandom::Range(0.0f, 360.0f);
    Color32 colour = TireParticleEmitter::PickColor(Color1, Color2, randomColor);
    // With maxParticleAlpha 0.8, a density of 0.5 gives 0.4 * 255 = 102. This replaces the alpha
    // that came with the picked colour.
    colour.a = static_cast<std::uint8_t>(
        std::clamp(Mathf::RoundHalfToEven(Mathf::Clamp01(maxParticleAlpha * density) * 255.0f), 0, 255));
    particle.startColor = colour;
    particle.randomSeed = static_cast<std::uint32_t>(VehicleRandom::Range(0, 20000));
    if (particles) particles->Emit(particle, 1);
}
