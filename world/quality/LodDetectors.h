// Four trigger spheres that travel with the camera the player looks through: three level-of-detail spheres
// (low, level 1, level 0) sized by the graphics profile and a visibility sphere. Props count the level spheres
// they are inside to pick their level of detail.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "world/quality/PerformanceProfileRuntime.h"

class Camera;
class CarStatus_ActionPhase;
class PhotoModeCamLogic;
class SphereCollider;

class LodDetectors : public PerformanceProfileRuntime {
public:
    struct PerfomanceConfig {
        PerfomanceProfiles profile = PerfomanceProfiles::Low;
        float low_distance = 60.0f;
        float lod1_distance = 30.0f;
        float lod0_distance = 15.0f;
    };
    // Spheres sit this far along their radius ahead of the camera, so each reaches a little behind it.
    static constexpr float kAheadShare = 0.95f;

    std::vector<PerfomanceConfig> perfomanceConfig;
    Ref<CarStatus_ActionPhase> carStatus;
    Ref<SphereCollider> low_Collider;
    Ref<SphereCollider> lod1_Collider;
    Ref<SphereCollider> lod0_Collider;
    Ref<SphereCollider> visibilityTrigger;
    float visibilityRadius = 40.0f;
    float visibilityDistance = 50.0f;
    Ref<GameObject> lastParent;

    void UpdateProfiles();
    void OnCameraChange(Camera* camera);
    // Photo mode takes the spheres along to its own camera and hands them back to where they hung.
    void PhtoModeOpened(PhotoModeCamLogic* photoMode);
    void PhtoModeClosed(PhotoModeCamLogic* photoMode);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void HangUnder(Transform* parent);
    static void Place(SphereCollider* sphere, float radius, float ahead);

    bool hadCar = false;
};
