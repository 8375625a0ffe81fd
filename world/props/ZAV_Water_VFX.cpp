/*
 * Drives the car's water effects from two sources: the trigger volume, which gives the water
 * height, and wheel ground-material events, which keep numWheelsInsideWater up to date.
 * OnTriggerEnter counts the wheels already wet and subscribes; the events then move the count,
 * with EnterWater at four and ExitWater below that. Update acts only while four wheels are wet,
 * holding particles at the water height and stopping or replaying trail and spray by speed.
 * OnTriggerExit and OnDisable end the subscription.
 */
#include "world/props/ZAV_Water_VFX.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/wheel_collider.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/physics/GroundMaterialManager.h"
#include "vehicle/physics/VehicleController.h"
#include "world/props/ZAV_Crashable_PlayerCar_SFX.h"

Tarmic::VehicleController* ZAV_Water_VFX::Controller()
{
    if (!vehicleController) vehicleController = GetComponentInParent<Tarmic::VehicleController>();
    return vehicleController.get();
}

void ZAV_Water_VFX::Start()
{
    PlaceWheelPivots();
    if (!water_TrailVFX.empty() && water_TrailVFX[0]) {
        // One buffer serves all trails and takes its size from the first. If it stays empty,
        // HoldParticlesOnTheWater leaves the trail particles alone.
        trailParticles.resize(static_cast<std::size_t>(std::max(0, water_TrailVFX[0]->main.maxParticles)));
    }
}

// Each spray sits under its own pivot; the pivot follows its wheel.
void ZAV_Water_VFX::PlaceWheelPivots()
{
    Tarmic::VehicleController* controller = Controller();
    if (!controller) return;
    // Sprays and wheels pair by index, so the shorter list sets the limit.
    const std::size_t count = std::min(water_WheelVFX.size(), controller->wheels.size());
    for (std::size_t i = 0; i < count; ++i) {
        ParticleSystem* spray = water_WheelVFX[i].get();
        WheelCollider* wheel = controller->wheels[i].wheelCollider.get();
        Transform* pivot = spray ? spray->transform().parent() : nullptr;
        if (pivot && wheel) pivot->SetPosition(wheel->transform().position());
    }
}

bool ZAV_Water_VFX::IsWaterVolume(const Collider& other) const
{
    const int layer = other.gameObject().layer();
    // Tests the layer's bit in the mask: layer 4 needs the bit worth 16. The range check comes
    // first because shifting a 32-bit value by 32 or more is undefined. A zero mask accepts
    // nothing.
    return layer >= 0 && layer < 32 && (allowedLayers & (1u << static_cast<unsigned>(layer))) != 0;
}

// Counts afresh from each wheel's last ground material and only returns the number; the caller
// stores it. No controller or no water material gives 0.
int ZAV_Water_VFX::UpdateNumWheelsOnWater()
{
    const Tarmic::VehicleController* controller = Controller();
    if (!controller || !_waterMaterial) return 0;
    const auto& wheels = controller->wheelData();
    return static_cast<int>(std::count_if(wheels.begin(), wheels.end(), [this](const auto& wheel) {
        return wheel.lastPhysicMaterial == _waterMaterial;
    }));
}

void ZAV_Water_VFX::OnTriggerEnter(Collider& other)
{
    if (!IsWaterVolume(other)) return;
    if (!_waterMaterial && GroundMaterialManager::Instance) _waterMaterial = GroundMaterialManager::Instance->waterMaterial;
    // Wheels that reached the water before the subscription are counted here, since their events
    // were not heard.
    numWheelsInsideWater = UpdateNumWheelsOnWater();
    insideTrigger = true;
    // Removing first keeps a second entry, with no exit in between, from registering the handler
    // twice.
    Tarmic::VehicleController::NewWheelGroundMaterial.Remove(this, &ZAV_Water_VFX::OnNewWheelGroundMaterial);
    Tarmic::VehicleController::NewWheelGroundMaterial.Add(this, &ZAV_Water_VFX::OnNewWheelGroundMaterial);
    particlePositionY = other.transform().position().y;
    // With four wheels already wet the start cannot be left to an event. The water height must be
    // set by now, because EnterWater places the trail by it.
    if (numWheelsInsideWater == kWheels) EnterWater();
}

void ZAV_Water_VFX::OnTriggerExit(Collider& other)
{
    if (!IsWaterVolume(other)) return;
    numWheelsInsideWater = 0;
    insideTrigger = false;
    Tarmic::VehicleController::NewWheelGroundMaterial.Remove(this, &ZAV_Water_VFX::OnNewWheelGroundMaterial);
    ExitWater();
}

void ZAV_Water_VFX::OnDisable()
{
    // The event is static and can outlive this component, so the handler must not stay registered.
    Tarmic::VehicleController::NewWheelGroundMaterial.Remove(this, &ZAV_Water_VFX::OnNewWheelGroundMaterial);
}

void ZAV_Water_VFX::OnNewWheelGroundMaterial(const PhysicMaterial* oldMaterial, const PhysicMaterial* newMaterial)
{
    const PhysicMaterial* water = _waterMaterial.get();
    if (!water) return;
    if (newMaterial == water) {
        // The clamp keeps the count within 0 to 4. Going from 3 to 4 starts the effects; one wheel
        // leaving brings it back to 3 and stops them.
        numWheelsInsideWater = std::clamp(numWheelsInsideWater + 1, 0, kWheels);
        if (numWheelsInsideWater == kWheels) EnterWater();
        return;
    }
    if (oldMaterial != water) return;
    numWheelsInsideWater = std::clamp(numWheelsInsideWater - 1, 0, kWheels);
    // This also holds for the wheels that follow, from 3 to 2 and down, so ExitWater has to
    // tolerate repeated calls.
    if (numWheelsInsideWater < kWheels) ExitWater();
}

void ZAV_Water_VFX::PlaceTrail()
{
    for (const Ref<ParticleSystem>& trail : water_TrailVFX) {
        if (!trail) continue;
        const Vector3 at = trail->transform().position();
        // Only the height changes: water at 2.0 with an offset of 0.1 puts the trail at 2.1, with
        // x and z kept.
        trailVFXAdaptedPosition = {at.x, particlePositionY + water_TrailfVFX_HeightOffset, at.z};
        trail->transform().SetPosition(trailVFXAdaptedPosition);
    }
}

void ZAV_Water_VFX::PlayTrailAndSpray()
{
    PlaceTrail();
    for (const Ref<ParticleSystem>& trail : water_TrailVFX) {
        if (trail && !trail->isPlaying()) trail->Play(true);
    }
    for (const Ref<ParticleSystem>& spray : water_WheelVFX) {
        if (spray && !spray->isPlaying()) spray->Play(true);
    }
}

void ZAV_Water_VFX::EnterWater()
{
    PlaceWheelPivots();
    PlayTrailAndSpray();
    // Without the sound component the body splash is skipped too. Volume falls between 0.8 and 1.0
    // and pitch between 0.9 and 1.1, so repeated splashes vary.
    if (ZAV_Crashable_PlayerCar_SFX* splash = Crashable_PlayerCar_SFX.get()) {
        RandomGenerator& random = engine().random();
        const float volume = 1.0f + random.Range(-0.2f, 0.0f);
        const float pitch = 1.0f + random.Range(-0.1f, 0.1f);
        splash->PlayWaterSplash(volume, pitch);
        for (const Ref<ParticleSystem>& body : water_BodySplash) {
            if (body) body->Play(true);
        }
    }
    SetShallowWaters(true);
}

void ZAV_Water_VFX::ExitWater()
{
    for (const Ref<ParticleSystem>& trail : water_TrailVFX) {
        if (trail) trail->Stop(true);
    }
    for (const Ref<ParticleSystem>& spray : water_WheelVFX) {
        if (spray) spray->Stop(true);
    }
    SetShallowWaters(false);
}

void ZAV_Water_VFX::SetShallowWaters(bool start)
{
    ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    CarStatus_ActionPhase* car = driver ? driver->currentActionPhaseCarStatus.get() : nullptr;
    if (car) car->ShallowWatersBehaviour(start);
}

void ZAV_Water_VFX::HoldParticlesOnTheWater()
{
    const float trailHeight = particlePositionY + water_TrailfVFX_HeightOffset;
    for (const Ref<ParticleSystem>& trail : water_TrailVFX) {
        if (!trail || trailParticles.empty()) continue;
        const int live = trail->GetParticles(std::span<Particle>(trailParticles));
        // Particles already emitted are put back at the water height each frame, so the wake stays
        // level.
        for (int i = 0; i < live; ++i) trailParticles[static_cast<std::size_t>(i)].position.y = trailHeight;
        trail->SetParticles(std::span<const Particle>(trailParticles.data(), static_cast<std::size_t>(live)));
    }
    for (const Ref<ParticleSystem>& spray : water_WheelVFX) {
        if (!spray) continue;
        const Vector3 at = spray->transform().position();
        // With the default offset of -0.2, water at 2.0 puts the spray at 1.8.
        spray->transform().SetPosition({at.x, particlePositionY + wheelParticleHeightOffset, at.z});
    }
}

// Only the first stop sets the flag and nothing clears it: from then on, driving fast enough replays trail
// and spray every frame (a system already playing is left as it is).
void ZAV_Water_VFX::Update()
{
    if (numWheelsInsideWater <= 3 || !insideTrigger) return;
    HoldParticlesOnTheWater();
    ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    CarStatus_ActionPhase* car = driver ? driver->currentActionPhaseCarStatus.get() : nullptr;
    ZAV_CarInput* input = car ? car->carInput.get() : nullptr;
    // The absolute value makes reversing count: -5 becomes 5, above the default minimum of 3. A
    // missing car or input reads as standing still.
    const float speed = input ? std::abs(input->Get_CurrentSpeed()) : 0.0f;
    if (speed < minVelocityToPlayVFX) {
        for (const Ref<ParticleSystem>& trail : water_TrailVFX) {
            if (trail) trail->Stop(true);
        }
        for (const Ref<ParticleSystem>& spray : water_WheelVFX) {
            if (spray) spray->Stop(true);
        }
        // Only the particles stop here; the shallow-water behaviour stays on until ExitWater.
        stopVFX = true;
        return;
    }
    if (stopVFX) PlayTrailAndSpray();
}
