/*
 * Lends a set of particle systems to a car: initializing hangs system i on wheel i and starts
 * playback, Update gates emission by ground contact, and deinitializing clears and detaches them.
 * The raw controller pointer is used only after a check of controllerAlive, which refers to the
 * same object.
 */
#include "vehicle/physics/ZAV_TireAdditionalVFX.h"

#include "platform/particles.h"
#include "vehicle/physics/VehicleController.h"

void ZAV_TireAdditionalVFX::Initialize_TireAdditionalVFX(Tarmic::VehicleController& controller, float tireWidth)
{
    SetEnabled(true);
    _vehicleController = &controller;
    controllerAlive = &controller;
    const auto& wheels = controller.wheelData();
    // Stopping at the shorter list allows for a car whose wheel count differs from the number of
    // systems.
    for (std::size_t i = 0; i < AdditionalWheelVFX.size() && i < wheels.size(); ++i) {
        ParticleSystem* system = AdditionalWheelVFX[i].get();
        Transform* wheel = wheels[i].transform;
        if (!system || !wheel) continue;
        Transform& place = system->transform();
        place.SetParent(wheel, false);
        place.SetLocalRotation(Quaternion::identity());
        place.SetLocalScale(Vector3::one());
        // Left wheels throw from half a tire width outside, right ones from a full width.
        const bool left = controller.transform().InverseTransformPoint(wheel->position()).x < 0.0f;
        // With an offset of 0.1 and a tire width of 0.2, x is -0.2 on the left and 0.3 on the
        // right.
        const float x = left ? -WheelPositionOffset.x - 0.5f * tireWidth : WheelPositionOffset.x + tireWidth;
        place.SetLocalPosition(Vector3(x, WheelPositionOffset.y, WheelPositionOffset.z));
    }
    for (const Ref<ParticleSystem>& system : AdditionalWheelVFX) {
        if (system) system->Play(true);
    }
}

void ZAV_TireAdditionalVFX::Deinitialize_TireAdditionalVFX()
{
    for (const Ref<ParticleSystem>& system : AdditionalWheelVFX) {
        // Clearing also removes particles still in flight, before the systems leave the wheels.
        if (system) system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    _vehicleController = nullptr;
    controllerAlive.reset();
    for (const Ref<ParticleSystem>& system : AdditionalWheelVFX) {
        if (system) system->transform().SetParent(nullptr);
    }
}

void ZAV_TireAdditionalVFX::Update()
{
    if (!_vehicleController || !controllerAlive) return;
    const auto& wheels = _vehicleController->wheelData();
    for (std::size_t i = 0; i < AdditionalWheelVFX.size() && i < wheels.size(); ++i) {
        if (ParticleSystem* system = AdditionalWheelVFX[i].get()) system->emission.enabled = wheels[i].grounded;
    }
}
