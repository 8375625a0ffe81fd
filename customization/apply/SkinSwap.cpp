/*
 * Builds two preview copies of a car and drives a timed material wipe between them.
 * StartTransition sets up the copies through SetPreviews and starts the clock; Update then turns
 * elapsed time into a 0 to 1 progress for AnimState, and at the end hides the copies and raises
 * AnimationEnded. The steps of SetPreviews depend on each other: copies are recycled or created,
 * posed, painted, and only then given wipe materials, because those are built from the paint the
 * renderers wear at that moment. The two material lists are indexed by slot, and a slot takes part
 * in the wipe only when both lists hold a material for it.
 */
#include "customization/apply/SkinSwap.h"

#include <algorithm>
#include <utility>

#include "customization/apply/ManagerCustomization.h"
#include "customization/model/CustomizationModule.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/AssetBundle.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "frontend/garagescene/CarDummyPhysics.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/physics_rigidbody.h"
#include "platform/renderer.h"
#include "platform/shader.h"
#include "platform/transform.h"
#include "platform/wheel_collider.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/visuals/ForceShadowPos.h"

namespace Customization {
namespace {
constexpr const char* kCustomSkin = ManagerCustomization::CUSTOM_SKIN_ID;
// The shadow slot uses this thin black seam in place of effectThickness and thickColor, which
// PrepareSlot overrides for it.
constexpr float kShadowSeam = 0.001f;
const Color kShadowSeamColour{0.0f, 0.0f, 0.0f, 1.0f};

Renderer* FirstRendererIn(const Ref<GameObject>& object)
{
    GameObject* present = object.get();
    return present ? present->GetComponentInChildren<Renderer>(true) : nullptr;
}

// The renderers of one material slot of a car.
std::vector<Renderer*> SlotRenderers(const CarStatus& car, int slot)
{
    const CarStatus::CarReferences& refs = car.references;
    const std::vector<Ref<Renderer>>* group = nullptr;
    switch (slot) {
        case 0: group = &refs.body; break;
        case 1: group = &refs.extraBodies; break;
        case 2: group = &refs.details; break;
        case 3: group = &refs.interior; break;
        case 4: group = &refs.licensePlate; break;
        case SkinSwap::kGlassSlot: group = &refs.glass; break;
        case SkinSwap::kShadowSlot: group = &refs.shadow; break;
        default: break;
    }
    std::vector<Renderer*> found;
    if (group) {
        for (const Ref<Renderer>& renderer : *group) {
            if (Renderer* present = renderer.get()) found.push_back(present);
        }
        return found;
    }
    // Slot 6, the wheels, has no renderer list of its own and falls through to here. Each wheel or
    // calliper object contributes one renderer, the first found in it.
    for (const auto* objects : {&refs.wheels, &refs.callipers}) {
        for (const Ref<GameObject>& object : *objects) {
            if (Renderer* renderer = FirstRendererIn(object)) found.push_back(renderer);
        }
    }
    return found;
}

// Tries the SD pack before the HD pack, so the SD shader wins when both hold the name. A pack that
// is not loaded is skipped, and null means there is no twin.
std::shared_ptr<Shader> FindPackShader(const std::string& name)
{
    for (const char* pack : {SkinSwap::kSdPack, SkinSwap::kHdPack}) {
        const auto loaded = DeliveryLoader::loadedBundles.find(pack);
        if (loaded == DeliveryLoader::loadedBundles.end() || !loaded->second) continue;
        if (auto shader = loaded->second->LoadAsset<Shader>(name)) return shader;
    }
    return nullptr;
}

Vector4 Point(const Vector3& v)
{
    return {v.x, v.y, v.z, 0.0f};
}

template <class T>
void RemoveAll(GameObject& root)
{
    for (T* component : root.GetComponentsInChildren<T>(true)) root.engine().DestroyImmediate(*component);
}
}  // namespace

// The result is the flattened name the packs are searched by. A name without a slash gets the word
// in front, so "Body" becomes "TransitionBody". A name that already contains the word only loses
// its slashes, so "Cars/Transition/Body" and "Cars/Body" both give "CarsTransitionBody" and a
// twin's name is not prefixed twice.
std::string SkinSwap::TransitionShaderName(const std::string& sourceShader)
{
    std::string name = sourceShader;
    if (name.find("Transition") == std::string::npos) {
        const std::size_t slash = name.rfind('/');
        name.insert(slash == std::string::npos ? 0 : slash + 1, "Transition/");
    }
    name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
    return name;
}

// Equal states return before anything is touched: a running wipe carries on, and no AnimationEnded
// is raised for this call.
void SkinSwap::StartTransition(CarStatus& origCStatus, const PreviewState& orig, CarStatus& nextCStatus,
                               const PreviewState& next, float seconds)
{
    if (orig == next) return;
    SetPreviews(origCStatus, orig, nextCStatus, next);
    // Stored as progress per second, so 2 seconds gives 0.5. The floor keeps a zero or negative
    // duration from dividing by zero or running backwards; it gives 1000.
    animFrequency = 1.0f / std::max(seconds, 0.001f);
    animStart = engine().time().time();
    animActive = true;
    // Arms the single end notification in Update.
    animEndNotified = false;
}

// Ends the wipe silently: marking the end as already notified keeps Update from raising
// AnimationEnded. The copies are only hidden, so the next wipe can reuse them.
void SkinSwap::CancelTransition()
{
    if (CanvasGroup* tag = megaSkinTag.get()) tag->SetAlpha(0.0f);
    animActive = false;
    animEndNotified = true;
    SetDummiesActive(false);
}

void SkinSwap::SetPreviews(CarStatus& origCStatus, const PreviewState& orig, CarStatus& nextCStatus,
                           const PreviewState& next)
{
    // Must run first, since the later steps work on the copies and states it stores.
    RecyclePreview(origCStatus, orig, nextCStatus, next);
    ShowCars(origCStatus, nextCStatus);
    ApplySkinsToPreview();
    PrepareMaterials();
}

// The existing copies, newest side first, go to the side that shows their car again; the rest are destroyed.
void SkinSwap::RecyclePreview(CarStatus& origCStatus, const PreviewState& origNew, CarStatus& nextCStatus,
                              const PreviewState& nextNew)
{
    // Read from the old states before they are overwritten below. A side counts only if it has
    // both a state and a copy.
    std::vector<std::pair<CarID, GameObject*>> existing;
    if (origPreview && origDummy) existing.emplace_back(origPreview->carID, origDummy.get());
    if (nextPreview && nextDummy) existing.emplace_back(nextPreview->carID, nextDummy.get());
    GameObject* reuseOrig = nullptr;
    GameObject* reuseNext = nullptr;
    // Walking backwards offers the old "next" copy first. After a wipe from car 1 to car 2, a wipe
    // from 2 to 3 makes the copy of car 2 the origin, destroys the copy of car 1 and creates one
    // for car 3. On a single car the two copies swap sides.
    for (auto entry = existing.rbegin(); entry != existing.rend(); ++entry) {
        if (!reuseOrig && entry->first == origNew.carID) {
            // Nulling the entry marks the copy as taken, so the destroy loop below passes over it.
            reuseOrig = std::exchange(entry->second, nullptr);
        } else if (!reuseNext && entry->first == nextNew.carID) {
            reuseNext = std::exchange(entry->second, nullptr);
        }
    }
    for (const auto& [car, copy] : existing) {
        if (copy) engine().Destroy(*copy);
    }
    GameObject* origCopy = CreateSetPreview(reuseOrig, origCStatus);
    GameObject* nextCopy = CreateSetPreview(reuseNext, nextCStatus);
    origDummy = origCopy ? Ref<GameObject>(*origCopy) : Ref<GameObject>();
    nextDummy = nextCopy ? Ref<GameObject>(*nextCopy) : Ref<GameObject>();
    CarStatus* origStatus = origCopy ? origCopy->GetComponent<CarStatus>() : nullptr;
    CarStatus* nextStatus = nextCopy ? nextCopy->GetComponent<CarStatus>() : nullptr;
    origCarStatus = origStatus ? Ref<CarStatus>(*origStatus) : Ref<CarStatus>();
    nextCarStatus = nextStatus ? Ref<CarStatus>(*nextStatus) : Ref<CarStatus>();
    origPreview = origNew;
    nextPreview = nextNew;
}

// A copy that cannot move: no wheel colliders, body or display-car physics, its shadow plane kept in place.
GameObject* SkinSwap::CreateSetPreview(GameObject* reusable, const CarStatus& source)
{
    // A reused copy was stripped when it was created, so it skips all of the steps below and is
    // not counted in copiesCreated.
    if (reusable) return reusable;
    GameObject* copy = nullptr;
    // The library's display prefab is preferred; otherwise the source car's own template is used.
    // With neither, the result is null and that side has no copy.
    if (const GameObject* dummy = PrefabLibraryManager::CarLibrary().GetCarPrefabDummy(source.carID)) {
        copy = engine().Instantiate(*dummy, {.parent = &transform()});
    } else if (!source.gameObject().templateName().empty()) {
        copy = engine().Instantiate(source.gameObject().templateName(), {.parent = &transform()});
    }
    if (!copy) return nullptr;
    ++copiesCreated;
    RemoveAll<WheelCollider>(*copy);
    RemoveAll<CarDummyPhysics>(*copy);
    RemoveAll<Rigidbody>(*copy);
    // Only the component is removed. Its object is switched on and stays, and CloneTransform sets
    // the shadow's pose afterwards.
    for (ForceShadowPos* plane : copy->GetComponentsInChildren<ForceShadowPos>(true)) {
        plane->gameObject().SetActive(true);
        engine().DestroyImmediate(*plane);
    }
    return copy;
}

void SkinSwap::ShowCars(CarStatus& origCStatus, CarStatus& nextCStatus)
{
    if (GameObject* copy = origDummy.get()) CloneTransform(origCStatus, *copy);
    if (GameObject* copy = nextDummy.get()) CloneTransform(nextCStatus, *copy);
    // Reused copies were switched off when the last wipe ended or was cancelled, so they have to
    // be switched on again.
    SetDummiesActive(true);
}

void SkinSwap::CloneTransform(const CarStatus& source, GameObject& copy)
{
    copy.transform().SetPositionAndRotation(source.transform().position(), source.transform().rotation());
    const CarStatus* target = copy.GetComponent<CarStatus>();
    if (!target) return;
    // Wheels and callipers are paired by index up to the shorter list, and gaps are skipped. Local
    // poses are copied because the root already has the source's world pose, so steering and spin
    // carry over.
    const auto pose = [](const std::vector<Ref<GameObject>>& from, const std::vector<Ref<GameObject>>& to) {
        for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
            if (!from[i] || !to[i]) continue;
            to[i]->transform().SetLocalRotation(from[i]->transform().localRotation());
            to[i]->transform().SetLocalPosition(from[i]->transform().localPosition());
        }
    };
    pose(source.references.wheels, target->references.wheels);
    pose(source.references.callipers, target->references.callipers);
    // The shadow pose comes from the source's display physics; a source without it leaves the
    // copy's shadow where it is. The parent of the first shadow renderer is moved, not the
    // renderer itself.
    const CarDummyPhysics* physics = source.GetComponent<CarDummyPhysics>();
    const ForceShadowPos* shadow = physics ? physics->shadow.get() : nullptr;
    const Renderer* copyShadow = target->references.shadow.empty() ? nullptr : target->references.shadow.front().get();
    Transform* holder = copyShadow ? copyShadow->transform().parent() : nullptr;
    if (shadow && holder) holder->SetPositionAndRotation(shadow->transform().position(), shadow->transform().rotation());
}

void SkinSwap::ApplySkinsToPreview()
{
    ManagerCustomization* customization = ManagerCustomization::instance();
    if (!customization) return;
    const std::pair<CarStatus*, const std::optional<PreviewState>*> sides[] = {{origCarStatus.get(), &origPreview},
                                                                                {nextCarStatus.get(), &nextPreview}};
    for (const auto& [copy, state] : sides) {
        if (!copy || !*state) continue;
        // Starts from the car's saved set and replaces only the skin, so two copies of the same
        // car differ in skin alone. Nothing is saved here.
        CarCustomizationSet set = customization->GetSavedData(*copy);
        set.SetValue(CustomizationModule::SKIN, (*state)->skinPresetID);
        customization->ApplyCustomizationToCar(*copy, set, true);
    }
}

void SkinSwap::PrepareMaterials()
{
    CarStatus* orig = origCarStatus.get();
    CarStatus* next = nextCarStatus.get();
    if (!orig || !next) return;
    // Clears every slot, so materials of an earlier wipe are not animated again.
    origMaterials.assign(kSlotCount, nullptr);
    nextMaterials.assign(kSlotCount, nullptr);
    for (int slot = 0; slot < kSlotCount; ++slot) PrepareSlot(slot, *orig, *next);
    // Puts the plane at its start pose and sets the label's alpha before the first Update.
    AnimState(0.0f);
}

// A group missing on either copy, or without a transition twin, keeps its own materials.
void SkinSwap::PrepareSlot(int slot, CarStatus& orig, CarStatus& next)
{
    const std::vector<Renderer*> origRenderers = SlotRenderers(orig, slot);
    const std::vector<Renderer*> nextRenderers = SlotRenderers(next, slot);
    if (origRenderers.empty() || nextRenderers.empty()) return;
    const bool front = slot == kGlassSlot || slot == kShadowSlot;
    // The first renderer's material stands for the whole group: one twin per side is built from it
    // and shared by all renderers of the slot.
    auto origMaterial = CreateSetTransitionMaterial(origRenderers.front()->sharedMaterial(), slot, front, true);
    auto nextMaterial = CreateSetTransitionMaterial(nextRenderers.front()->sharedMaterial(), slot, front, false);
    // The call that succeeded has already stored its twin, so both entries are cleared. Swapping
    // one side only would leave the other copy uncut by the plane.
    if (!origMaterial || !nextMaterial) {
        origMaterials[static_cast<std::size_t>(slot)] = nullptr;
        nextMaterials[static_cast<std::size_t>(slot)] = nullptr;
        return;
    }
    for (Renderer* renderer : origRenderers) renderer->SetSharedMaterial(origMaterial);
    for (Renderer* renderer : nextRenderers) renderer->SetSharedMaterial(nextMaterial);
    if (slot != kShadowSlot) return;
    // Has to follow the creation of the twins, which gives every slot the general seam width and
    // colour.
    for (Material* shadow : {origMaterial.get(), nextMaterial.get()}) {
        shadow->SetFloat("_PlaneThick", kShadowSeam);
        shadow->SetColor("_PlaneCol", kShadowSeamColour);
    }
}

std::shared_ptr<Material> SkinSwap::CreateSetTransitionMaterial(const std::shared_ptr<Material>& source, int slot,
                                                                bool front, bool origin)
{
    auto& list = origin ? origMaterials : nextMaterials;
    // Cleared first so that each early return leaves the slot empty.
    list[static_cast<std::size_t>(slot)] = nullptr;
    if (!source || !source->shader()) return nullptr;
    std::shared_ptr<Shader> shader = FindPackShader(TransitionShaderName(source->shader()->name()));
    if (!shader) return nullptr;
    auto material = std::make_shared<Material>(shader);
    // The copy comes before the wipe settings below, so that values carried over from the source
    // cannot overwrite them.
    material->CopyPropertiesFromMaterial(*source);
    material->SetFloat("_PlaneThick", effectThickness);
    material->SetColor("_PlaneCol", thickColor);
    // The two widths are swapped between the sides because the copies face the plane from opposite
    // directions. With the defaults, both 0.001, the swap makes no difference.
    material->SetFloat("_ThickTrans", origin ? transparencyThickness : transitionThickness);
    material->SetFloat("_ThickSolid", origin ? transitionThickness : transparencyThickness);
    if (perlinNoise) material->SetTexture("_PerlinNoise", perlinNoise);
    // Glass and shadow are moved 100 places later in the draw order, for example from 3000 to
    // 3100; other slots keep the source's queue.
    material->SetRenderQueue(source->renderQueue() + (front ? 100 : 0));
    list[static_cast<std::size_t>(slot)] = material;
    return material;
}

void SkinSwap::AnimState(float t)
{
    const GameObject* startPose = planeRefStart.get();
    const GameObject* endPose = planeRefEnd.get();
    // Without both poses the plane stays as it is, but the label below still fades.
    if (startPose && endPose) {
        const Transform* start = &startPose->transform();
        const Transform* end = &endPose->transform();
        const Vector3 position = Vector3::Lerp(start->position(), end->position(), t);
        const Quaternion rotation = Quaternion::Lerp(start->rotation(), end->rotation(), t);
        const Vector3 direction = rotation * Vector3::forward();
        for (std::size_t slot = 0; slot < origMaterials.size() && slot < nextMaterials.size(); ++slot) {
            Material* orig = origMaterials[slot].get();
            Material* next = nextMaterials[slot].get();
            if (!orig || !next) continue;
            orig->SetVector("_PlanePos", Point(position));
            next->SetVector("_PlanePos", Point(position));
            orig->SetVector("_PlaneDir", Point(direction));
            // The reversed direction makes the new look appear on the side of the plane where the
            // old one is cut away.
            next->SetVector("_PlaneDir", Point(-direction));
        }
    }
    CanvasGroup* tag = megaSkinTag.get();
    if (!tag) return;
    const bool fromOwnPaint = origPreview && origPreview->skinPresetID == kCustomSkin;
    const bool toOwnPaint = nextPreview && nextPreview->skinPresetID == kCustomSkin;
    // At t = 0.25 the label is at 0.25 when leaving the car's own paint and at 0.75 when returning
    // to it. Between two megaskins it stays fully visible.
    tag->SetAlpha(fromOwnPaint ? t : toOwnPaint ? 1.0f - t : 1.0f);
}

void SkinSwap::Update()
{
    if (animActive) {
        // The difference is taken in double and narrowed afterwards, so a long running time does
        // not make the progress coarse.
        const float t = static_cast<float>((engine().time().time() - animStart) * animFrequency);
        // The frame that passes 1 still draws the end pose. In a 2 second wipe, a frame at 2.1
        // seconds has t = 1.05: the wipe stops, AnimState gets 1, and the end is handled in the
        // same call.
        animActive = t <= 1.0f;
        AnimState(std::clamp(t, 0.0f, 1.0f));
    }
    if (animActive || animEndNotified) return;
    // The flag is set and the copies are hidden before the event, so a listener that starts
    // another wipe from it does not have its new state undone.
    animEndNotified = true;
    SetDummiesActive(false);
    AnimationEnded.Raise();
}

// Hides the copies without releasing them, which is what lets RecyclePreview find them later; a
// missing copy is skipped.
void SkinSwap::SetDummiesActive(bool active)
{
    if (GameObject* copy = origDummy.get()) copy->SetActive(active);
    if (GameObject* copy = nextDummy.get()) copy->SetActive(active);
}
}  // namespace Customization
