/*
 * Ties a car object to its catalogue record, applies its saved or explicit customization set and
 * keeps materials and shadow in step with the graphics profile. Init notes the wheel values as
 * authored, then runs ApplyCustomization at once or leaves it waiting on GameLoaded. An explicit
 * set stays in customSet and takes precedence over the saved one at each rebuild. The profile
 * handlers are subscribed while the car is enabled and are virtual, so a derived car's overrides
 * run through the same subscriptions.
 */
#include "vehicle/car/CarStatus.h"

#include "customization/apply/Customizator.h"
#include "customization/apply/ManagerCustomization.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerSaveGame.h"
#include "vehicle/car/CustomSetValidator.h"
#include "world/quality/PerformanceManager.h"

void CarStatus::Awake()
{
    Init();
}

void CarStatus::Init()
{
    // Only a found record stops a later call; while it is missing, each call repeats the look-up
    // and the steps below, though the error is logged once.
    if (_carInfo) return;
    initRan = true;
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    _carInfo = catalogue ? catalogue->GetCarInfoByCarID(carID) : nullptr;
    if (!_carInfo && catalogue && !missingRecordReported) {
        missingRecordReported = true;
        engine().log().Error("CarStatus: the car catalogue has no car " + std::string(EnumName(carID).value_or("?")) + " for " +
                             gameObject().name() + "; it keeps its template's look");
    }
    if (!carRigidbody) carRigidbody = GetComponent<Rigidbody>();
    // Must come before ApplyCustomization, which may change the wheels: read later, the changed
    // wheels would be kept as the originals.
    GetReferenceValues();
    ManagerSaveGame* saveGame = ManagerSaveGame::instance();
    if (saveGame && saveGame->gameLoaded) {
        ApplyCustomization();
        return;
    }
    // Init can run again while the record is missing; removing first keeps that run from adding a
    // second subscription.
    ManagerSaveGame::GameLoaded.Remove(this, &CarStatus::ApplyCustomization);
    ManagerSaveGame::GameLoaded.Add(this, &CarStatus::ApplyCustomization);
}

void CarStatus::OnEnable()
{
    ApplyQualityMaterialsOutOfCustomization();
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &CarStatus::ApplyQualityMaterials);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &CarStatus::UpdateRealTimeShadows);
    // Catches up with a profile change made while the car was disabled and its handler
    // unsubscribed.
    UpdateRealTimeShadows();
}

void CarStatus::OnDisable()
{
    // A car disabled before the save game loads stops waiting for it, and enabling it does not renew the wait.
    ManagerSaveGame::GameLoaded.Remove(this, &CarStatus::ApplyCustomization);
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &CarStatus::ApplyQualityMaterials);
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &CarStatus::UpdateRealTimeShadows);
}

// The base form gives no colliders, so the per-collider lists stay empty and only originalWheels
// is filled.
std::vector<WheelCollider*> CarStatus::ReferenceWheelColliders() const
{
    return {};
}

void CarStatus::GetReferenceValues()
{
    references.originalWheels = references.wheels;
    references.originalWheelsRadius.clear();
    references.wheelsRadiusScaleFactor.clear();
    references.originalWheelsPosition.clear();
    references.originalWheelsSuspensionOffset.clear();
    const std::vector<WheelCollider*> colliders = ReferenceWheelColliders();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const WheelCollider& collider = *colliders[i];
        references.originalWheelsRadius.push_back(collider.radius);
        // With fewer wheel objects than colliders, or an empty reference, the scale counts as one,
        // so the lists still match the colliders in length.
        const GameObject* wheel = i < references.wheels.size() ? references.wheels[i].get() : nullptr;
        const Vector3 scale = wheel ? wheel->transform().localScale() : Vector3::one();
        // Scale per unit of radius: a wheel of scale 1 on a collider of radius 0.5 gives 2 per
        // axis, so a radius of 0.6 corresponds to scale 1.2.
        references.wheelsRadiusScaleFactor.push_back(scale / collider.radius);
        references.originalWheelsPosition.push_back(collider.transform().localPosition());
        references.originalWheelsSuspensionOffset.push_back(collider.suspensionDistance);
    }
}

void CarStatus::ApplyCustomization()
{
    ManagerSaveGame::GameLoaded.Remove(this, &CarStatus::ApplyCustomization);
    if (_carInfo && _carInfo->carPersistentData) selectedColor = _carInfo->carPersistentData->carBodyColor();
    // car_000 and other players' cars keep their template look; a car without a catalogue record has no saved set.
    if (_carInfo && carID != CarID::car_000 && isOwner) LoadAndApply(customSet ? &*customSet : nullptr);
    ApplyShadowConfiguration();
}

void CarStatus::SetCustomSetAndApply(const Customization::CarCustomizationSet& set)
{
    // The validated copy is stored before it is applied, so a later profile change rebuilds the
    // look from this set and not from the saved one.
    customSet = CustomSetValidator::Validated(set, carID);
    LoadAndApply(&*customSet);
}

void CarStatus::LoadAndApply(const Customization::CarCustomizationSet* set)
{
    Customization::ManagerCustomization* customization = Customization::ManagerCustomization::instance();
    if (!customization) return;
    if (set) {
        customization->LoadAndApplyCarCustomization(*set, *this, IsDisplayCar());
    } else {
        customization->LoadAndApplyCarCustomization(*this, IsDisplayCar());
    }
}

// Renderers already set to TwoSided match neither case, so a second run leaves them alone. With
// several ShadowsOnly renderers, the last one found becomes shadowRender.
void CarStatus::ApplyShadowConfiguration()
{
    for (Renderer* renderer : gameObject().GetComponentsInChildren<Renderer>()) {
        if (renderer->shadowCastingMode() == ShadowCastingMode::On) {
            renderer->SetShadowCastingMode(ShadowCastingMode::TwoSided);
        } else if (renderer->shadowCastingMode() == ShadowCastingMode::ShadowsOnly) {
            shadowRender = renderer;
        }
    }
}

void CarStatus::UpdateRealTimeShadows()
{
    if (!forceUpdateRealTimeShadow || !shadowRender) return;
    // Index 2 or higher shows the shadow renderer; 0 and 1 hide it, and so does the -1 that
    // ProfileIndex gives without a PerformanceManager.
    shadowRender->SetEnabled(ProfileIndex() > 1);
}

void CarStatus::ToggleForceUpdateRealTimeShadow(bool toggle, bool updateNow)
{
    forceUpdateRealTimeShadow = toggle;
    if (updateNow) UpdateRealTimeShadows();
}

int CarStatus::ProfileIndex() const
{
    const PerformanceManager* performance = PerformanceManager::instance();
    return performance ? performance->actualProfileIndex : -1;
}

void CarStatus::ReplaceQuality(Renderer& renderer)
{
    const std::shared_ptr<Material> shared = renderer.sharedMaterial();
    if (!shared) return;
    // Other renderers may use the same shared material; working on a copy keeps the replacement to
    // this one renderer.
    auto copy = std::make_shared<Material>(*shared);
    Customization::Customizator::ReplaceQualityCarCustomizedMaterial(*copy);
    renderer.SetSharedMaterial(std::move(copy));
}

void CarStatus::ReplaceQualityOn(const std::vector<Ref<Renderer>>& renderers)
{
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) ReplaceQuality(*renderer);
    }
}

void CarStatus::ApplyQualityMaterialsOutOfCustomization()
{
    if (ProfileIndex() < kHighQualityProfile) return;
    ReplaceQualityOn(references.extraBodies);
    ReplaceQualityOn(references.interior);
    ReplaceQualityOn(references.licensePlate);
}

void CarStatus::ApplyQualityMaterials()
{
    // Going down a profile keeps the materials that are already at high quality.
    if (ProfileIndex() < kHighQualityProfile) return;
    // Customized materials are rebuilt at high quality; unlike the first application this reaches other
    // players' cars too, which may briefly show the saved set until their own set arrives.
    if (_carInfo && carID != CarID::car_000) LoadAndApply(customSet ? &*customSet : nullptr);
    ReplaceQualityOn(references.extraBodies);
    ReplaceQualityOn(references.interior);
    ReplaceQualityOn(references.licensePlate);
}

void CarStatus::StopRigidbody(bool stop)
{
    Rigidbody* body = carRigidbody.get();
    if (!body) return;
    // Velocities are cleared while the body is still dynamic: a kinematic body ignores velocity writes.
    if (!stop) body->SetIsKinematic(false);
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    if (stop) body->SetIsKinematic(true);
}

// The default paint brings its own second colour; any other colour gets one computed. Orange (1,
// 0.5, 0) gives (0, 0.2, 0.4): each channel is 1 minus the value, times 0.4, with alpha fixed at
// 1.
void CarStatus::ApplyColor(Color color)
{
    if (_carInfo && color == _carInfo->defaultCarPaintColor) {
        ApplyColor(_carInfo->defaultCarPaintColor, _carInfo->defaultCarPaintColorB);
        return;
    }
    // The second colour follows the first: its complement, dimmed.
    const Color autoB{Mathf::Abs(1.0f - color.r) * 0.4f, Mathf::Abs(1.0f - color.g) * 0.4f,
                      Mathf::Abs(1.0f - color.b) * 0.4f, 1.0f};
    PaintBody(color, autoB, true);
}

void CarStatus::ApplyColor(Color colorA, Color colorB)
{
    PaintBody(colorA, colorB, false);
}

// A colorMesh already set wins. Otherwise the first renderer whose object name contains Body or
// body is taken and remembered; a name in capitals, such as BODY, does not match.
Renderer* CarStatus::FindColorMesh()
{
    if (colorMesh) return colorMesh.get();
    for (Renderer* renderer : gameObject().GetComponentsInChildren<Renderer>()) {
        const std::string& name = renderer->gameObject().name();
        if (name.find("Body") != std::string::npos || name.find("body") != std::string::npos) {
            colorMesh = renderer;
            return renderer;
        }
    }
    return nullptr;
}

void CarStatus::PaintBody(Color colorA, Color colorB, bool autoColorB)
{
    Renderer* renderer = FindColorMesh();
    if (!renderer) return;
    // Recorded before the material is checked, so the colour is kept even if the renderer has no
    // material.
    selectedColor = colorA;
    const std::shared_ptr<Material> material = renderer->material();
    if (!material) return;
    if (material->HasProperty("_Color")) material->SetColor("_Color", colorA);
    if (material->HasProperty("_ColorA")) material->SetColor("_ColorA", colorA);
    // A material without _ColorB takes a single colour and ends here, with _Auto_ColorB left
    // alone.
    if (!material->HasProperty("_ColorB")) return;
    material->SetFloat("_Auto_ColorB", autoColorB ? 1.0f : 0.0f);
    material->SetColor("_ColorB", colorB);
}
