// One surface of the world, keyed by the physic material of its colliders: tire grip and drag on it, its kind
// (for sounds and impact hardness), and the effects it shows.
#pragma once

#include <memory>

#include "platform/object.h"
#include "platform/physics_types.h"

class TireMarksRenderer;
class TireParticleEmitter;
class ZAV_TireSmoke;
class ZAV_TireAdditionalVFX;

class GroundMaterial {
public:
    enum class SurfaceType { Hard = 0, Soft = 1, Asphalt = 2, Dirt = 3, Grass = 4, Mud = 5, Rock = 6, UnderWater = 7 };

    std::shared_ptr<PhysicMaterial> physicMaterial;
    float grip = 1.0f;
    float drag = 0.1f;
    Ref<TireMarksRenderer> marksRenderer;
    Ref<TireMarksRenderer> marksRenderer_extra;
    Ref<TireParticleEmitter> particleEmitter;
    Ref<ZAV_TireSmoke> tireSmokeEmitter;
    Ref<ZAV_TireAdditionalVFX> tireDebryVFX_01;
    Ref<ZAV_TireAdditionalVFX> tireDebryVFX_02;
    SurfaceType surfaceType = SurfaceType::Hard;
};
