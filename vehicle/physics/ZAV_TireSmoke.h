// The tire smoke of a surface: a scene object owned by the ground material that attaches itself to the car
// whose custom controller meets that ground, and puffs smoke from each wheel while it skids.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class ParticleSystem;
namespace Tarmic {
class VehicleController;
}

struct WheelSmokeParticleState {
    float timeSkiding = 0.0f;
    float timeSinceLastParticle = 0.0f;
};

class ZAV_TireSmoke : public Component {
public:
    Tarmic::VehicleController* _vehicleController = nullptr;
    float maxLifetime = 7.0f;
    float timeBetweenParticles = 0.01f;
    float minParticleSize = 0.5f;
    float maxParticleSize = 1.0f;
    float maxParticleAlpha = 0.8f;
    float tireVelocityRatio = 0.5f;
    Vector4 Color1{1.0f, 1.0f, 1.0f, 1.0f};
    Vector4 Color2{0.5f, 0.5f, 0.5f, 1.0f};
    bool randomColor = false;
    float minTimeSkidingForSmoke = 0.0f;
    float maxTimeSkidingForSmoke = 0.0f;
    float minSlipForSmoke = 0.0f;
    float maxSlipForSmoke = 0.0f;
    float minAngleForLateralSliping = 0.0f;
    Vector3 smokeParticlePositionOffset;   // world space
    std::vector<WheelSmokeParticleState> particleState;
    ParticleSystem* particles = nullptr;   // on the same object

    void Initialize_TireSmoke(Tarmic::VehicleController& controller);
    // Also called by the driving scene before it deletes the car.
    void Deinitialize_TireSmoke();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void EmitSmoke(const Vector3& position, const Vector3& wheelVelocity, float slip, float density);
    // Forgets the car when it goes away before the smoke is taken off it.
    Ref<Component> controllerAlive;
};
