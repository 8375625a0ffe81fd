/*
 * Turns the controller's per-wheel data into tire marks and particles each frame. OnEnable finds
 * the controller and asks it for the extended slip data; Update then runs marks and particles for
 * each wheel, and last one wide mark under the middle of the car. Between frames, m_fxData keeps
 * each wheel's open mark chain, timers and last renderer and emitter, while m_fxData_extra does
 * the same for the centre mark. The smoke and debris effects are separate objects that are handed
 * the controller when set.
 */
#include "vehicle/physics/VehicleTireEffects.h"

#include <algorithm>

#include "platform/engine.h"
#include "vehicle/physics/TireMarksRenderer.h"
#include "vehicle/physics/TireParticleEmitter.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/physics/VehicleRandom.h"
#include "vehicle/physics/ZAV_TireAdditionalVFX.h"
#include "vehicle/physics/ZAV_TireSmoke.h"

// Raised after each wheel mark; the centre mark is added without it.
Event<> VehicleTireEffects::NewMarkAdded;

using Tarmic::VehicleController;

void VehicleTireEffects::OnEnable()
{
    m_vehicle = GetComponent<VehicleController>();
    // Combined slip and downforce ratio feed the marks and particles.
    if (m_vehicle) m_vehicle->computeExtendedTireData = true;
}

void VehicleTireEffects::OnDestroy()
{
    ResetTireAdditionalVFX();
}

// Maps slip to 0..1 between the two limits: with minSlip 1 and maxSlip 5, a slip of 2 gives 0.25.
// Equal limits give 0 instead of a division by zero.
float VehicleTireEffects::SkidRatio(float combinedSlip) const
{
    return maxSlip == minSlip ? 0.0f : Mathf::Clamp01((combinedSlip - minSlip) / (maxSlip - minSlip));
}

void VehicleTireEffects::Update()
{
    if (!m_vehicle || m_vehicle->paused()) return;
    const std::size_t wheels = m_vehicle->wheelData().size();
    // The per-wheel state is indexed like wheelData, so a changed wheel count starts all of it
    // afresh, the centre mark included.
    if (m_fxData.size() != wheels) {
        m_fxData.assign(wheels, TireFxData{});
        m_fxData_extra = TireFxData{};
    }
    const float frameTime = engine().time().deltaTime();
    for (std::size_t i = 0; i < wheels; ++i) {
        UpdateTireMarks(i, frameTime);
        if (Zav_TireSmoke) UpdateParticles(i, frameTime);
    }
    UpdateCentreMark(frameTime);
}

namespace {
// Asks the collider for its present contact. A kinematic body counts as moving ground too.
bool GroundMoves(const VehicleController::WheelData& wd)
{
    WheelHit hit;
    return wd.collider && wd.collider->GetGroundHit(hit) && hit.collider && hit.collider->attachedRigidbody();
}
}   // namespace

void VehicleTireEffects::UpdateTireMarks(std::size_t wheel, float frameTime)
{
    const VehicleController::WheelData& wd = m_vehicle->wheelData()[wheel];
    TireFxData& fx = m_fxData[wheel];
    // An open chain on the ground is extended once per updateInterval.
    if (fx.lastMarksIndex != -1 && wd.grounded) {
        fx.marksDelta += frameTime;
        if (fx.marksDelta < updateInterval) return;
    }
    // Time since the chain's last mark. With updateInterval 0.02 and frames of 0.016 s, the first
    // frame only waits and the second adds a mark with dt 0.032. A new chain has nothing
    // accumulated and uses the frame time.
    const float dt = fx.marksDelta > 0.0f ? fx.marksDelta : frameTime;
    fx.marksDelta = 0.0f;
    // No marks on another car's roof or any moving ground, and none from a wheel with no visual contact.
    if (!wd.grounded || wd.rayHit.point.sqrMagnitude() < 1e-10f || GroundMoves(wd)) {
        fx.lastMarksIndex = -1;
        return;
    }
    TireMarksRenderer* renderer = wd.groundMaterial ? wd.groundMaterial->marksRenderer.get() : nullptr;
    // A mark index has meaning only in the renderer that returned it, so a change of surface must
    // start a new chain.
    if (renderer != fx.lastRenderer.get()) {
        fx.lastMarksIndex = -1;
        fx.lastRenderer = renderer;
    }
    if (!renderer) return;
    const float pressure = Mathf::Clamp01(intensity * wd.downforceRatio * 0.5f);
    const float skid = SkidRatio(wd.combinedTireSlip);
    // Takes out the collider's sideways offset and carries the contact point forward by the
    // distance covered in dt.
    const Vector3 position = wd.rayHit.point - wd.transform->right() * wd.collider->center.x + wd.velocity * dt;
    fx.lastMarksIndex = renderer->AddMark(position, wd.rayHit.normal, pressure, skid, tireWidth, fx.lastMarksIndex);
    NewMarkAdded.Raise();
}

// One mark for the whole car, governed by the ground under wheel 0: when that wheel is airborne or
// its ground has no extra renderer, the chain ends.
void VehicleTireEffects::UpdateCentreMark(float frameTime)
{
    const auto& wheels = m_vehicle->wheelData();
    TireFxData& fx = m_fxData_extra;
    TireMarksRenderer* renderer = nullptr;
    if (!wheels.empty() && wheels[0].grounded && wheels[0].groundMaterial) {
        renderer = wheels[0].groundMaterial->marksRenderer_extra.get();
    }
    if (!renderer) {
        fx.lastMarksIndex = -1;
        return;
    }
    const VehicleController::WheelData& first = wheels[0];
    if (fx.lastMarksIndex != -1) {
        fx.marksDelta += frameTime;
        if (fx.marksDelta < updateInterval) return;
    }
    fx.marksDelta = 0.0f;
    if (renderer != fx.lastRenderer.get()) {
        fx.lastMarksIndex = -1;
        fx.lastRenderer = renderer;
    }
    // Negative distances mean not measured yet. They are measured once and kept; a missing wheel
    // adds 0, leaving just tireWidth.
    if (distanceBetweenWheels_short < 0.0f || distanceBetweenWheels_long < 0.0f) {
        const auto distanceTo = [&](std::size_t other) {
            if (other >= wheels.size() || !wheels[other].transform) return 0.0f;
            return Vector3::Distance(first.transform->position(), wheels[other].transform->position());
        };
        distanceBetweenWheels_short = tireWidth + distanceTo(1);
        distanceBetweenWheels_long = tireWidth + distanceTo(3);
    }
    const float shortest = distanceBetweenWheels_short;
    const float longest = distanceBetweenWheels_long;
    const Rigidbody* body = m_vehicle->cachedRigidbody();
    const Vector3 velocity = body ? body->velocity() : Vector3::zero();
    // A standing car has no heading. The zero vector avoids dividing by zero and makes along 0,
    // which gives the widest mark.
    const Vector3 heading = velocity.magnitude() < 1e-5f ? Vector3::zero() : velocity / velocity.magnitude();
    // Across the car when it slides sideways, the width between the wheels when it rolls straight.
    const float along = std::min(std::abs(Vector3::Dot(transform().forward(), heading)), 1.0f);
    // With shortest 1.8 and longest 3, along 1 gives 1.8, 0.9 gives 2.37, and 0.5 gives 4.65,
    // which is cut to 3. The factor 2.5 makes the mark reach full width well before the car is
    // fully sideways.
    const float width = Mathf::Clamp(2.5f * longest + (shortest - 2.5f * longest) * along, std::min(shortest, longest),
                                     std::max(shortest, longest));
    Vector3 point(transform().position().x, first.rayHit.point.y, transform().position().z);
    WheelHit hit;
    RaycastHit under;
    const Vector3 up = transform().up();
    // The ray starts one unit above the car's origin and ends one below it, and tests just the
    // collider under wheel 0. On a miss, the height of that wheel's visual contact stands.
    if (first.collider->GetGroundHit(hit) && hit.collider &&
        hit.collider->Raycast(Ray(transform().position() + up, -up), under, 2.0f)) {
        point = under.point;
    }
    fx.lastMarksIndex = renderer->AddMark(point, first.rayHit.normal, 1.0f, 1.0f, width, fx.lastMarksIndex);
}

void VehicleTireEffects::UpdateParticles(std::size_t wheel, float frameTime)
{
    const VehicleController::WheelData& wd = m_vehicle->wheelData()[wheel];
    TireFxData& fx = m_fxData[wheel];
    if (wd.grounded) groundTime += frameTime;
    if (!wd.grounded || groundTime < 0.01f) {
        groundTime = 0.0f;
        fx.lastParticleTime = -1.0f;
        fx.slipTime = std::max(0.0f, fx.slipTime - frameTime);
        return;
    }
    TireParticleEmitter* emitter = wd.groundMaterial ? wd.groundMaterial->particleEmitter.get() : nullptr;
    // The stored time came from the previous emitter, so the new one gets -1 instead.
    if (emitter != fx.lastEmitter.get()) {
        fx.lastParticleTime = -1.0f;
        fx.lastEmitter = emitter;
    }
    if (!emitter) {
        fx.slipTime = std::max(0.0f, fx.slipTime - frameTime);
        return;
    }
    const Vector3 up = wd.transform->up();
    // A random point in a ball of radius tireWidth, centred half a tire width above the contact.
    const Vector3 position = wd.rayHit.point + up * (tireWidth * 0.5f) + VehicleRandom::InsideUnitSphere() * tireWidth;
    const float pressure = Mathf::Clamp01(wd.downforceRatio);
    const float skid = SkidRatio(wd.combinedTireSlip);
    // slipTime works like heat: it grows with load and skid and drains at one second per second.
    // Two seconds at pressure 1 and skid 0.5 build up 1, which takes one second to lose. The clamp
    // below bounds how long smoke lingers after a long skid.
    if (skid > 0.0f && emitter->mode == TireParticleEmitter::Mode::PressureAndSkid) {
        fx.slipTime += pressure * skid * frameTime;
    } else {
        fx.slipTime -= frameTime;
    }
    fx.slipTime = Mathf::Clamp(fx.slipTime, 0.0f, limitIntensityTime);
    // Short skids stay faint: with limits 0.5 and 2.5, a slipTime of 1 gives 0.25, so a skid of
    // 0.8 is emitted as 0.2. Equal limits give 0.
    const float build = maxIntensityTime == minIntensityTime
                            ? 0.0f
                            : Mathf::Clamp01((fx.slipTime - minIntensityTime) / (maxIntensityTime - minIntensityTime));
    fx.lastParticleTime = emitter->EmitParticle(position, wd.velocity, wd.transform->forward() * wd.tireSlip.y, pressure,
                                                skid * build, fx.lastParticleTime);
}

// ---- surface effects ----

void VehicleTireEffects::SetTireSmokeEffect(ZAV_TireSmoke* smoke)
{
    // The old effect is shut down before the new one starts, so setting the same effect again
    // restarts it. Null just stops the old one.
    ResetTireSmokeEffect();
    _zav_TireSmokeRef = smoke;
    if (smoke && m_vehicle) smoke->Initialize_TireSmoke(*m_vehicle);
}

void VehicleTireEffects::ResetTireSmokeEffect()
{
    if (ZAV_TireSmoke* smoke = _zav_TireSmokeRef.get()) smoke->Deinitialize_TireSmoke();
}

void VehicleTireEffects::SetTireDebryVFX(ZAV_TireAdditionalVFX* first, ZAV_TireAdditionalVFX* second)
{
    if (ZAV_TireAdditionalVFX* old = _zav_TireDebryVFXRef_01.get()) old->Deinitialize_TireAdditionalVFX();
    _zav_TireDebryVFXRef_01 = first;
    if (first && m_vehicle) first->Initialize_TireAdditionalVFX(*m_vehicle, tireWidth);
    if (ZAV_TireAdditionalVFX* old = _zav_TireDebryVFXRef_02.get()) old->Deinitialize_TireAdditionalVFX();
    if (!second) return;
    _zav_TireDebryVFXRef_02 = second;
    if (m_vehicle) second->Initialize_TireAdditionalVFX(*m_vehicle, tireWidth);
}

void VehicleTireEffects::ResetTireAdditionalVFX()
{
    if (ZAV_TireAdditionalVFX* first = _zav_TireDebryVFXRef_01.get()) first->Deinitialize_TireAdditionalVFX();
    if (ZAV_TireAdditionalVFX* second = _zav_TireDebryVFXRef_02.get()) second->Deinitialize_TireAdditionalVFX();
}
