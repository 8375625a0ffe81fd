// The player's car in shallow water: spray at each wheel, a wake trail at the water level and a splash once
// all four wheels are wet, with the car's water drag switched on; the first wheel out stops it all. Spray
// and trail also stop while the car stands still in the water.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/particles.h"

class PhysicMaterial;
namespace Tarmic { class VehicleController; }
class ZAV_Crashable_PlayerCar_SFX;

class ZAV_Water_VFX : public Component {
public:
    static constexpr int kWheels = 4;

    std::vector<Ref<ParticleSystem>> water_WheelVFX;
    std::vector<Ref<ParticleSystem>> water_BodySplash;
    std::vector<Ref<ParticleSystem>> water_TrailVFX;
    std::uint32_t allowedLayers = 0;
    float water_TrailfVFX_HeightOffset = 0.0f;
    float wheelParticleHeightOffset = -0.2f;
    float minVelocityToPlayVFX = 3.0f;
    bool stopVFX = false;
    float particlePositionY = 0.0f;
    Ref<Tarmic::VehicleController> vehicleController;
    std::shared_ptr<PhysicMaterial> _waterMaterial;
    int numWheelsInsideWater = 0;
    bool insideTrigger = false;
    std::vector<Particle> trailParticles;
    Ref<ZAV_Crashable_PlayerCar_SFX> Crashable_PlayerCar_SFX;
    Vector3 trailVFXAdaptedPosition;

    void EnterWater();
    void ExitWater();
    void OnNewWheelGroundMaterial(const PhysicMaterial* oldMaterial, const PhysicMaterial* newMaterial);
    int UpdateNumWheelsOnWater();

protected:
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool IsWaterVolume(const Collider& other) const;
    void PlaceWheelPivots();
    void PlaceTrail();
    void PlayTrailAndSpray();
    void HoldParticlesOnTheWater();
    void SetShallowWaters(bool start);
    Tarmic::VehicleController* Controller();
};
