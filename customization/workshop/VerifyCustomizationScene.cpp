/*
 * Keeps one car at a time on the spawn point and gives the derived scenes the means to repaint it.
 * A car step moves carIndex, then calls ResetState, InitData and PrepareScene in that order:
 * InitData turns the index into a profile, and the derived PrepareScene builds from it. LoadCar
 * fills the references to the car, its status and its first wheel, CleanScene clears them, and the
 * material methods read them, so nothing can be painted before a car is loaded.
 */
#include "customization/workshop/VerifyCustomizationScene.h"

#include <algorithm>

#include "customization/apply/CarLookLibrary.h"
#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/renderer.h"
#include "platform/ui_text.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/visuals/ForceShadowPos.h"

namespace Customization {
namespace {
// Works for body and wheel presets alike because both name these eight fields the same; a field
// renamed in one of them stops this from compiling.
template <class Preset>
void WriteCommon(Material& material, const Preset& preset)
{
    material.SetFloat(PropertyToID("_OcclusionIntensity"), preset.occlusionIntensity);
    material.SetFloat(PropertyToID("_AmbientInt"), preset.ambientIntensity);
    material.SetFloat(PropertyToID("_SpecShininess"), preset.shininess);
    material.SetFloat(PropertyToID("_SpecSmoothnes"), preset.specIntensity);
    material.SetFloat(PropertyToID("_Fresnel_S"), preset.fresnelSurface);
    material.SetFloat(PropertyToID("_Fresnel_I"), preset.fresnelIntensity);
    material.SetFloat(PropertyToID("_MetallicAmount"), preset.metallicAmount);
    material.SetFloat(PropertyToID("_MetallicIntensity"), preset.metallicIntensity);
}
}  // namespace

CarInventory& VerifyCustomizationScene::Inventory() const
{
    return customizationInventory ? *customizationInventory : CarInventory::carInventory();
}

PresetDatabase& VerifyCustomizationScene::Database() const
{
    return customizationData ? *customizationData : PresetDatabase::presetDatabase();
}

void VerifyCustomizationScene::Show(const Ref<Text>& label, const std::string& text)
{
    if (Text* shown = label.get()) shown->SetText(text);
}

void VerifyCustomizationScene::OnDisable()
{
    CleanScene();
}

void VerifyCustomizationScene::InitData()
{
    if (!carList) carList = Inventory().GetCarList();
    // Cleared before the empty check, so a list without cars leaves no profile from an earlier car
    // behind.
    currentCarProfile = nullptr;
    if (carList->empty()) return;
    carIndex = std::clamp(carIndex, 0, static_cast<int>(carList->size()) - 1);
    currentCarProfile = Inventory().GetInventoryItem((*carList)[static_cast<std::size_t>(carIndex)]);
}

void VerifyCustomizationScene::CleanScene()
{
    GameObject* spawn = SpawnPoint.get();
    if (!spawn) return;
    // The loop below ends only because DestroyImmediate removes a child at once; a deferred
    // destroy would leave childCount unchanged and the loop running.
    Transform& spot = spawn->transform();
    while (spot.childCount() > 0) engine().DestroyImmediate(spot.GetChild(0)->gameObject());
    // The search includes inactive objects. Those with a parent are left alone, as they belong to
    // something else in the scene.
    for (ForceShadowPos* shadow : engine().FindObjectsOfType<ForceShadowPos>(true)) {
        if (!shadow->transform().parent()) engine().DestroyImmediate(shadow->gameObject());
    }
    currentCar = nullptr;
    currentWheel = nullptr;
    currentCarCustomizator = nullptr;
}

void VerifyCustomizationScene::LoadCar()
{
    GameObject* spawn = SpawnPoint.get();
    if (!spawn) return;
    if (!currentCarProfile || !carList || carList->empty()) {
        Show(CarName, "No car");
        return;
    }
    const CarID car = (*carList)[static_cast<std::size_t>(carIndex)];
    Show(CarName, std::string(EnumName(car).value_or("")));
    const GameObject* prototype = PrefabLibraryManager::CarLibrary().GetCarPrefabDummy(car);
    if (!prototype) return;
    InstantiateParams params;
    params.parent = &spawn->transform();
    GameObject* object = engine().Instantiate(prototype->templateName(), params);
    if (!object) return;
    object->transform().SetLocalPosition(Vector3::zero());
    object->transform().SetLocalRotation(Quaternion::identity());
    currentCar = *object;
    CarStatus* status = object->GetComponent<CarStatus>();
    if (!status) return;
    // Set only when the object carries a CarStatus; without one the car is still displayed, but
    // BodyMaterial and WheelMaterial return null for it.
    currentCarCustomizator = *status;
    if (!status->references.wheels.empty()) currentWheel = status->references.wheels.front();
}

void VerifyCustomizationScene::NextCar()
{
    if (!carList) return;
    const int n = static_cast<int>(carList->size());
    // With 3 cars, index 2 wraps to (2 + 1) % 3 = 0. The test on n avoids a remainder by zero when
    // the list is empty.
    carIndex = n > 0 ? (carIndex + 1) % n : carIndex + 1;
    ResetState();
    InitData();
    PrepareScene();
}

void VerifyCustomizationScene::PreviousCar()
{
    if (!carList) return;
    const int n = static_cast<int>(carList->size());
    // Adding n keeps the result in range: with 3 cars, index 0 gives (0 + 3 - 1) % 3 = 2.
    carIndex = n > 0 ? (carIndex + n - 1) % n : carIndex - 1;
    ResetState();
    InitData();
    PrepareScene();
}

std::shared_ptr<Material> VerifyCustomizationScene::BodyMaterial(bool skin) const
{
    CarStatus* car = currentCarCustomizator.get();
    Renderer* body = car && !car->references.body.empty() ? car->references.body.front().get() : nullptr;
    if (!body) return nullptr;
    std::shared_ptr<Material> source =
        CarLookLibrary::CarMaterial(car->carID, skin ? CarMaterialKind::Skin : CarMaterialKind::Standard);
    if (!source) source = body->sharedMaterial();
    if (!source) return nullptr;
    // Each call starts from a new copy, so when the library has a material, values written for the
    // previous paint don't carry over. In the fallback the source is what the body wears, which
    // may be an earlier copy.
    auto copy = std::make_shared<Material>(*source);
    body->SetSharedMaterial(copy);
    return copy;
}

std::shared_ptr<Material> VerifyCustomizationScene::WheelMaterial() const
{
    GameObject* wheel = currentWheel.get();
    Renderer* renderer = wheel ? wheel->GetComponentInChildren<Renderer>(true) : nullptr;
    // Unlike BodyMaterial, this returns the renderer's current shared material and installs no
    // copy.
    return renderer ? renderer->sharedMaterial() : nullptr;
}

void VerifyCustomizationScene::WriteBodyProperties(Material& material, const CarMaterialPreset& preset)
{
    material.SetColor(PropertyToID("_ColorA"), preset.colorA);
    material.SetFloat(PropertyToID("_Auto_ColorB"), preset.generateColorB ? 1.0f : 0.0f);
    // A generated second colour leaves _ColorB as the source material had it; the preset's colorB
    // is then ignored.
    if (!preset.generateColorB) material.SetColor(PropertyToID("_ColorB"), preset.colorB);
    material.SetFloat(PropertyToID("_ColorLerp"), preset.colorLerp);
    WriteCommon(material, preset);
}

void VerifyCustomizationScene::WriteWheelProperties(Material& material, const WheelMaterialPreset& preset)
{
    material.SetColor(PropertyToID("_ColorR"), preset.tintR);
    material.SetColor(PropertyToID("_ColorG"), preset.tintG);
    // On a wheel _ColorB is the third of three tints, not the second body colour that
    // WriteBodyProperties puts under the same name.
    material.SetColor(PropertyToID("_ColorB"), preset.tintB);
    WriteCommon(material, preset);
}
}  // namespace Customization
