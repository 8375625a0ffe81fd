// The car object of the cars that are driven: the player's car and, online, every player's car. Besides the
// base form it owns the car's gameplay cameras (and switches the chase camera's mode with them), the front
// lights and their day/night automatic, the count of grounded wheels, the per-physics-step tricks (the
// odometer), the shallow-water drag and the interior's quality materials.
//
// Camera state is the triple (currentCamera, cameraConfiguration, static currentView); the lights state is
// (frontLights active, carLightsOperationMode), with the lights mode of the run surviving car changes.
#pragma once

#include <memory>
#include <vector>

#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "vehicle/car/CamerasConfiguration.h"
#include "vehicle/car/CarLightsMode.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/car/CarTricks.h"
#include "vehicle/car/CarTricks_Distance.h"
#include "vehicle/car/GameplayCameraView.h"
#include "world/lighting/DayNightManagerHD.h"

class ZAV_CarInput;
class ConfigurableJoint;
namespace ZAVVP {
class ZAVVP_VehicleDamage;
}

class CarStatus_ActionPhase : public CarStatus {
public:
    CarStatus_ActionPhase();
    ~CarStatus_ActionPhase() override;

    // The new camera object after every gameplay-camera change of any car.
    static inline Event<GameObject*> OnCameraChanged;
    Ref<ZAV_CarInput> carInput;
    std::vector<Ref<WheelCollider>> wheelCollidersToWatch;
    bool allWheelsGrounded = false;
    std::vector<std::unique_ptr<CarTricks>> carTricks_FixedUpdate;
    CarTricks_Distance* carTrick_Distance = nullptr;   // first of carTricks_FixedUpdate
    Event<bool> FrontLightsChanged;                    // the lights' new visible state
    Ref<GameObject> frontLights;                       // made from "FrontLights" on first need
    Ref<GameObject> cameraTarget;                      // the point the chase camera follows
    Ref<GameObject> InteriorMesh;
    Ref<ConfigurableJoint> interiorCameraJoint;
    std::vector<CamerasConfiguration> GameplayCameras;   // in cycling order
    int cameraConfiguration = 0;
    // The active configuration; null before the first camera change.
    CamerasConfiguration* currentCamera();
    static inline GameplayCameraView currentView = GameplayCameraView::exterior;
    static void ResetForNewRun()
    {
        OnCameraChanged.Clear();
        currentView = GameplayCameraView::exterior;
    }
    TORVANE_RUN_WIDE_STATE(CarStatus_ActionPhase);
    Ref<Camera> currentCameraREF;
    Event<Camera*> GameplayCameraChanged;
    CarLightsMode carLightsOperationMode = CarLightsMode::lights_auto;
    Ref<GameObject> light_zav_projector;
    Ref<GameObject> shadow_zav_projector;
    Ref<GameObject> light_projector;
    Ref<GameObject> shadow_projector;
    float shallowWatersDragValue = 0.8f;
    float forceImpactMult = -1.0f;
    bool updateDistance = true;
    Event<> OnQualityMaterialChanged;
    Ref<ZAVVP::ZAVVP_VehicleDamage> vehicleDamage;
    Ref<GameObject> oldCam;

    void SetCustomSetAndApply(const Customization::CarCustomizationSet& set) override;
    void ApplyQualityMaterials() override;
    void UpdateRealTimeShadows() override;
    void EnterGameplayCamera() override;
    void ExitGameplayCamera() override;
    void ToggleCurrentCamera(bool activate) override;
    Camera* GetCurrentCamera() override;

    void ChangeToCameraView(GameplayCameraView view);
    // The next camera, wrapping, whose view differs from the current one's.
    void CicleTroughCameras();
    void ToggleFrontLights();
    void SetLightsOperationMode(CarLightsMode mode);
    void SetFrontLights(bool on);
    int GetGroundedWheels() const;
    bool IsBraking();
    bool IsReversing();
    void ShallowWatersBehaviour(bool start);
    // Only in lights_auto: Night switches the lights on, Day off; the states between change nothing.
    void OnDayNightStateChanged(DayNightManagerHD::DayNightState state);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    std::vector<WheelCollider*> ReferenceWheelColliders() const override;
    bool IsDisplayCar() const override { return false; }

private:
    void Initialize();
    void CreateTricks();
    void PrepareGameplayCameras();
    void HandDeformMeshesToDamage();
    void SetupLights();
    void ApplyInteriorQuality();
    void Check_ZavProjectors();
    void ChangeCameraMode(int index);
    void ChangeToCamera(int index);
    void PrepareExterior();
    GameObject* EnsureFrontLights();

    int currentIndex = -1;   // into GameplayCameras
};
