// The car object on every car template: which catalogue car it is, its rigid body, its renderer and wheel
// references, its customization (the saved set, or an explicit one) and the graphics profile's quality
// materials and real-time shadow. The garage and workshop display cars carry this base form; the driven cars
// carry CarStatus_ActionPhase, which adds cameras, lights and the odometer.
//
// Life: Init once (at creation, or when the garage shows a car that has none yet) looks the catalogue record
// up and applies the customization, at once when the save game is loaded, else when it is. While enabled the
// car follows graphics-profile changes.
#pragma once

#include <optional>
#include <vector>

#include "customization/model/CarCustomizationSet.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/renderer.h"
#include "playerdata/CarID.h"
#include "vehicle/car/CarExtraMesh.h"

class CarInfo;
class Camera;

class CarStatus : public Component {
public:
    // The renderer and object references of a car template. Customization reads and changes them; the car
    // object only fills the last five lists, from the wheel colliders as authored.
    struct CarReferences {
        Ref<GameObject> baseRendererContainer;
        std::vector<Ref<Renderer>> body;
        std::vector<Ref<Renderer>> extraBodies;
        std::vector<Ref<Renderer>> interior;
        std::vector<Ref<Renderer>> details;
        std::vector<Ref<Renderer>> glass;
        std::vector<Ref<Renderer>> licensePlate;
        std::vector<Ref<Renderer>> shadow;
        std::vector<Ref<GameObject>> wheels;      // one per wheel, in wheel-collider order
        std::vector<Ref<GameObject>> callipers;   // the same order
        Ref<GameObject> extraMesh;
        std::vector<Ref<CarExtraMesh>> defaultExtraMeshes;
        std::vector<Ref<CarExtraMesh>> skinExtraMeshes;
        std::vector<Ref<GameObject>> extraElements;
        std::vector<Ref<GameObject>> neonSourceElements;
        std::vector<Ref<GameObject>> originalWheels;
        std::vector<float> originalWheelsRadius;
        std::vector<Vector3> wheelsRadiusScaleFactor;   // wheel scale over its collider's radius
        std::vector<Vector3> originalWheelsPosition;    // collider local positions
        std::vector<float> originalWheelsSuspensionOffset;
    };

    CarID carID = CarID::none;
    CarInfo* carInfo() const { return _carInfo; }
    Ref<Rigidbody> carRigidbody;
    Ref<Renderer> colorMesh;
    Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    CarReferences references;
    bool hdMaterialsApplied = false;
    // An explicit set given through SetCustomSetAndApply; empty means the car's saved set applies.
    std::optional<Customization::CarCustomizationSet> customSet;
    bool forceUpdateRealTimeShadow = false;
    Ref<GameObject> minatureCameraPosition;
    Ref<GameObject> skinThumbnailCameraPos;
    Ref<GameObject> customSkinThumbCamPos;
    Ref<Renderer> shadowRender;
    bool isOwner = true;   // false only for another player's car in an online match

    // The initialisation; does nothing once the catalogue record is known, so a later call still picks up a
    // record the catalogue could not give at creation.
    void Init();
    // Init has run (at creation or since).
    bool inited() const { return initRan; }

    // true: kinematic and still; false: still and released to the simulation. Nothing without a rigid body.
    void StopRigidbody(bool stop);
    void ApplyColor(Color color);
    void ApplyColor(Color colorA, Color colorB);
    void ToggleForceUpdateRealTimeShadow(bool toggle, bool updateNow);
    // Renderer gets its own copy of its material, replaced by the high-quality one where the profile allows.
    void ReplaceQuality(Renderer& renderer);

    // A peer's set arrives from the network: every id is checked against the preset database first.
    virtual void SetCustomSetAndApply(const Customization::CarCustomizationSet& set);
    virtual void ApplyCustomization();
    virtual void ApplyQualityMaterials();
    virtual void OnCarCustomizationFinished() {}
    virtual void OnWheelCustomizationFinished() {}
    virtual void UpdateRealTimeShadows();
    virtual void EnterGameplayCamera() {}
    virtual void ExitGameplayCamera() {}
    virtual void ToggleCurrentCamera(bool activate) { (void)activate; }
    virtual Camera* GetCurrentCamera() { return nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The wheel colliders the reference lists are built from.
    virtual std::vector<WheelCollider*> ReferenceWheelColliders() const;
    // Every form but the driven one is a display car for customization.
    virtual bool IsDisplayCar() const { return true; }
    void LoadAndApply(const Customization::CarCustomizationSet* set);
    void ReplaceQualityOn(const std::vector<Ref<Renderer>>& renderers);
    int ProfileIndex() const;
    // Quality replacement takes the HD twins from this profile index (High) on.
    static constexpr int kHighQualityProfile = 2;

private:
    void GetReferenceValues();
    void ApplyShadowConfiguration();
    void ApplyQualityMaterialsOutOfCustomization();
    Renderer* FindColorMesh();
    void PaintBody(Color colorA, Color colorB, bool autoColorB);

    CarInfo* _carInfo = nullptr;
    bool missingRecordReported = false;
    bool initRan = false;
};
