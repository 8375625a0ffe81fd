// The workshop's camera per tab: each tab moves the garage camera to its workshop placement and hands the
// camera to the orbiter with that tab's limits, gain and inertia. The orbiter may only be used once the garage
// camera has arrived; while the player holds the camera the garage camera's own movement is paused.
#pragma once

#include <vector>

#include "customization/model/CustomizationModule.h"
#include "frontend/garagescene/CameraOrbiter.h"
#include "frontend/garagescene/GarageCamera.h"
#include "platform/component.h"
#include "platform/object.h"

class CustomizationCameraController : public Component {
public:
    struct CustomizationCameraConstraints {
        Customization::CustomizationModule category = Customization::CustomizationModule::BODY_COLOR;
        CameraOrbiter::AngleConstraints angleConstraints;
    };

    static constexpr float kWheelTargetDrop = 0.2f;   // m below the first wheel's centre

    void OnTabChanged(Customization::CustomizationModule module);
    // The workshop is left for a page other than the store or the blank screen.
    void OnScreenClose();
    void ConfigureCam();
    void RestoreCam();
    Vector3 GetWheelCameraTarget() const;
    CameraOrbiter::AngleConstraints GetCategoryConstraints(Customization::CustomizationModule module) const;

    Ref<CameraOrbiter> cameraOrbiter;
    std::vector<CustomizationCameraConstraints> anglesConstraints;
    GarageCamera::CameraMode savedMode = GarageCamera::CameraMode::None;
    bool _centerCamera = true;
    float _dragMultiplier = 1100.0f;
    float _inertia = 8.0f;

private:
    struct TabView {
        GarageCamera::Placement placement;
        bool aimsAtWheel;
    };
    // False for a kind without a workshop placement.
    bool ChooseView(Customization::CustomizationModule module, TabView& view);
};
