/*
 * Paints and fits a car from presets. The usual path copies a source material from CarLookLibrary,
 * writes preset values into the copy, swaps in high-quality assets where the device profile
 * allows, and gives that one copy to a group of renderers. ApplySkinToMaterial runs the steps in a
 * fixed order, because extra meshes change the list of wheel pivots that the wheel steps walk.
 * Wheel sizes and offsets start from the original values kept in the car's references, so applying
 * a preset twice does not add up. Driven and display cars take separate branches for wheels and
 * neon.
 */
#include "customization/apply/Customizator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "customization/apply/CarLookLibrary.h"
#include "customization/model/CarInventory.h"
#include "customization/model/SkinPreset.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "frame/assetpacks/BundleObject.h"
#include "frontend/garagescene/CarDummyPhysics.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/wheel_collider.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/car/CarWheelRefs.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/physics/GroundMaterial.h"
#include "vehicle/physics/GroundMaterialManager.h"
#include "vehicle/physics/ZAV_TireSmoke.h"
#include "vehicle/visuals/ForceShadowPos.h"
#include "vehicle/visuals/ZAV_Projector.h"
#include "world/lighting/FrontFlareLight.h"
#include "world/quality/PerformanceManager.h"

namespace Customization {
namespace {
using RendererList = std::vector<Ref<Renderer>>;

// Logs only while an engine exists, so the apply functions can report bad input without needing a
// running host.
void LogCustomizatorError(const std::string& line)
{
    if (Engine* engine = GameHost::TryEngine()) engine->log().Error(line);
}

// Compares by object identity; two renderers with equal contents still count as different.
bool Listed(const RendererList& list, const Renderer* renderer)
{
    return std::any_of(list.begin(), list.end(), [&](const Ref<Renderer>& r) { return r.get() == renderer; });
}

// The car's body renderers: its references, or for a car without them the renderers named like a body, as the
// car object finds its paint.
RendererList BodyRenderers(CarStatus& car)
{
    if (!car.references.body.empty()) return car.references.body;
    RendererList found;
    for (Renderer* renderer : car.gameObject().GetComponentsInChildren<Renderer>()) {
        const std::string& name = renderer->gameObject().name();
        if (name.find("Body") != std::string::npos || name.find("body") != std::string::npos) found.emplace_back(renderer);
    }
    return found;
}

// Skips dead references and renderers without a material, and gives null when nothing is left,
// which callers treat as a missing source.
std::shared_ptr<Material> FirstSharedMaterial(const RendererList& renderers)
{
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer && renderer->sharedMaterial()) return renderer->sharedMaterial();
    }
    return nullptr;
}

// The car's body source of one kind; the standard material falls back to what the body wears.
std::shared_ptr<Material> BodySource(CarStatus& car, CarMaterialKind kind)
{
    // The library's answer wins for each kind. Skin, Details and ExtraBody stay null without it,
    // because the material the body wears can stand in for the standard one only.
    if (std::shared_ptr<Material> library = CarLookLibrary::CarMaterial(car.carID, kind)) return library;
    return kind == CarMaterialKind::Standard ? FirstSharedMaterial(BodyRenderers(car)) : nullptr;
}

// Painting goes into this copy, so the library's material and other cars that use it keep their
// values. A null source gives null, which lets callers test the result once.
std::shared_ptr<Material> CopyOf(const std::shared_ptr<Material>& source)
{
    return source ? std::make_shared<Material>(*source) : nullptr;
}

void Assign(const RendererList& renderers, const std::shared_ptr<Material>& material)
{
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) renderer->SetSharedMaterial(material);
    }
}

// Keeps one slot per entry of references.wheels, null where a pivot is gone or carries no wheel.
// The result therefore shares its index with the wheel and caliper lists, which
// InstantiateWheelPrefab relies on. Inactive children are searched too.
std::vector<CarWheelRefs*> WheelRefs(CarStatus& car)
{
    std::vector<CarWheelRefs*> refs;
    for (const Ref<GameObject>& wheel : car.references.wheels) {
        refs.push_back(wheel ? wheel->GetComponentInChildren<CarWheelRefs>(true) : nullptr);
    }
    return refs;
}

// Hands the same material object to every wheel renderer, so a later write to it shows on the
// whole set at once.
void AssignToWheels(CarStatus& car, const std::shared_ptr<Material>& material)
{
    for (CarWheelRefs* refs : WheelRefs(car)) {
        if (!refs) continue;
        for (const Ref<MeshRenderer>& renderer : refs->wheelRenderers) {
            if (renderer) renderer->SetSharedMaterial(material);
        }
    }
}

// The object is detached and switched off before Destroy, so a component search under its old
// parent no longer finds it, even if the destruction itself comes later. InstantiateWheelPrefab
// needs this, since it searches the same pivots again after the exchange.
void Remove(GameObject& object)
{
    object.transform().SetParent(nullptr, false);
    object.SetActive(false);
    object.engine().Destroy(object);
}

// A capital F anywhere in the name marks the front axle, so names of pivots and colliders must not
// carry one for another reason.
bool IsFront(const std::string& name)
{
    return name.find('F') != std::string::npos;
}

// The front test comes first because a front right name such as "FR" also holds an R. "RL" and
// "RR" have no F and count as rear.
bool IsRear(const std::string& name)
{
    return !IsFront(name) && name.find('R') != std::string::npos;
}

// Looks for the two-letter pair, since a lone R could mean rear as well as right: "RL" is rear but
// not right.
bool IsRightSide(const std::string& name)
{
    return name.find("FR") != std::string::npos || name.find("RR") != std::string::npos;
}

// Zero counts as positive, so the result is a usable side factor of 1 or -1 even for a wheel on
// the centre line.
float Sign(float x)
{
    return x >= 0.0f ? 1.0f : -1.0f;
}

// The preset values for one axle. When no axle matches, found stays false and the width of 1
// leaves the wheel's width unchanged in WheelScale.
struct AxleValues {
    bool found = false;
    float offset = 0.0f;
    float angle = 0.0f;
    float radiusOffset = 0.0f;
    float width = 1.0f;
};

// Picks the front or rear half of the preset from the object's name; a name with neither letter
// gets the neutral defaults.
AxleValues AxleOf(const std::string& name, const WheelsTransformPreset& preset)
{
    if (IsFront(name)) return {true, preset.frontWheelsOffset, preset.frontWheelsAngle, preset.frontWheelsRadiusOffset, preset.frontWheelsWidthFactor};
    if (IsRear(name)) return {true, preset.rearWheelsOffset, preset.rearWheelsAngle, preset.rearWheelsRadiusOffset, preset.rearWheelsWidthFactor};
    return {};
}

// Turns a radius into a local scale through the per-wheel factor k, with the width acting on x,
// the axle direction, alone. With width 1.2, k of (2, 2, 2) and radius 0.35 the scale is (0.84,
// 0.7, 0.7).
Vector3 WheelScale(float width, const Vector3& k, float radius)
{
    return {width * k.x * radius, k.y * radius, k.z * radius};
}

// Scales the pivots from index from onwards, which ApplyExtraMeshes appended behind the original
// wheels. These have no stored radius here, so the offset is used as a share: 0.1 with a width
// factor of 1.2 gives (1.32, 1.1, 1.1).
void ScaleExtraWheels(CarStatus& car, std::size_t from, const WheelsTransformPreset& preset)
{
    const float e = 1.0f + preset.extraWheelsRadiusOffset;
    for (std::size_t i = from; i < car.references.wheels.size(); ++i) {
        if (car.references.wheels[i]) car.references.wheels[i]->transform().SetLocalScale({e * preset.extraWheelsWidthFactor, e, e});
    }
}

// Sets collider, pivot and caliper of each watched wheel from the preset. Index i means the same
// wheel in the collider list and in all the original-value lists, so the position, suspension and
// scale lists must be as long as originalWheelsRadius, the one whose length is checked.
void TransformDrivenWheels(CarStatus_ActionPhase& car, const WheelsTransformPreset& preset)
{
    CarStatus::CarReferences& refs = car.references;
    for (std::size_t i = 0; i < car.wheelCollidersToWatch.size(); ++i) {
        WheelCollider* collider = car.wheelCollidersToWatch[i].get();
        if (!collider || i >= refs.originalWheelsRadius.size()) continue;
        GameObject* pivot = i < refs.wheels.size() ? refs.wheels[i].get() : nullptr;
        const AxleValues axle = AxleOf(collider->gameObject().name(), preset);
        Transform& c = collider->transform();
        if (axle.found) {
            Vector3 local = c.localPosition();
            // Starts from the original x and pushes outwards on both sides: with an offset of
            // 0.05, a wheel at 0.8 moves to 0.85 and one at -0.8 to -0.85. Reading the current x
            // here instead would widen the track on each call.
            local.x = refs.originalWheelsPosition[i].x + axle.offset * Sign(local.x);
            c.SetLocalPosition(local);
            // The angle takes the sign of the side, so left and right wheels lean as mirror
            // images.
            if (pivot) pivot->transform().SetLocalRotation(Quaternion::AngleAxis(axle.angle * Sign(local.x), Vector3::forward()));
            collider->radius = refs.originalWheelsRadius[i] + axle.radiusOffset;
        }
        // The suspension offset is one value for the whole car, so it applies even to a collider
        // whose name matches no axle.
        collider->suspensionDistance = refs.originalWheelsSuspensionOffset[i] + preset.wheelsSuspensionOffset;
        // Reads the collider's radius after the change above, so the visible wheel matches the
        // size the physics uses. The caliper takes the same scale to keep its fit.
        const Vector3 scale = WheelScale(axle.width, refs.wheelsRadiusScaleFactor[i], collider->radius);
        if (pivot) pivot->transform().SetLocalScale(scale);
        if (i < refs.callipers.size() && refs.callipers[i]) refs.callipers[i]->transform().SetLocalScale(scale);
    }
    ScaleExtraWheels(car, car.wheelCollidersToWatch.size(), preset);
}

// Gives the share of the suspension travel that the resting weight presses in, from 0 to 1. A
// sprung mass of 300 under gravity of -9.81 is a force of 2943; with a spring of 35000 and a
// distance of 0.2 the travel holds 7000, so the result is about 0.42.
float LoadFactor(const WheelCollider& collider)
{
    const PhysicsWorld* world = PhysicsWorld::Of(collider.engine());
    // Without a physics world the usual earth gravity stands in, so the factor can still be worked
    // out.
    const float gravityY = world ? world->gravity().y : -9.81f;
    const float denominator = collider.suspensionSpring.spring * collider.suspensionDistance;
    // A spring or travel of zero would mean a division by zero, so such a wheel counts as carrying
    // no load.
    if (denominator <= 0.0f) return 0.0f;
    return Mathf::Clamp(-(collider.sprungMass() * gravityY) / denominator, 0.0f, 1.0f);
}

// Does for a display car what TransformDrivenWheels does for a driven one, in three passes: radii
// and visual scale from the dummy's colliders, then position and lean of pivots and calipers, then
// the height of the body. The colliders are not moved and their suspension distance stays, since
// the body is shifted instead.
void TransformDisplayWheels(CarStatus& car, CarDummyPhysics& dummy, const WheelsTransformPreset& preset)
{
    CarStatus::CarReferences& refs = car.references;
    float loadSum = 0.0f;
    for (std::size_t i = 0; i < dummy.wheels.size(); ++i) {
        WheelCollider* collider = dummy.wheels[i].wheelCollider.get();
        if (!collider || i >= refs.originalWheelsRadius.size()) continue;
        loadSum += LoadFactor(*collider);
        const AxleValues axle = AxleOf(collider->gameObject().name(), preset);
        if (axle.found) collider->radius = refs.originalWheelsRadius[i] + axle.radiusOffset;
        if (GameObject* visuals = dummy.wheels[i].wheelVisuals.get()) {
            visuals->transform().SetLocalScale(WheelScale(axle.width, refs.wheelsRadiusScaleFactor[i], collider->radius));
        }
    }
    ScaleExtraWheels(car, dummy.wheels.size(), preset);
    // Stops at the shorter list, so pivots without a recorded original position, such as appended
    // extra wheels, are not shifted.
    for (std::size_t i = 0; i < refs.wheels.size() && i < refs.originalWheelsPosition.size(); ++i) {
        GameObject* pivot = refs.wheels[i].get();
        if (!pivot) continue;
        const AxleValues axle = AxleOf(pivot->name(), preset);
        if (!axle.found) continue;
        // The side comes from the original position, which does not change between calls, and
        // serves offset and lean alike. An offset of 0.05 takes an original x of -0.8 to -0.85.
        const float s = Sign(refs.originalWheelsPosition[i].x);
        const float x = refs.originalWheelsPosition[i].x + s * axle.offset;
        const Quaternion camber = Quaternion::AngleAxis(s * axle.angle, Vector3::forward());
        Vector3 at = pivot->transform().localPosition();
        // Only x comes from the preset; y and z keep their current values.
        pivot->transform().SetLocalPosition({x, at.y, at.z});
        pivot->transform().SetLocalRotation(camber);
        GameObject* caliper = i < refs.callipers.size() ? refs.callipers[i].get() : nullptr;
        if (!caliper) continue;
        at = caliper->transform().localPosition();
        caliper->transform().SetLocalPosition({x, at.y, at.z});
        caliper->transform().SetLocalRotation(camber);
    }
    if (GameObject* container = refs.baseRendererContainer.get(); container && !dummy.wheels.empty()) {
        Vector3 at = container->transform().localPosition();
        // Moves the body by the average load times the suspension offset: four wheels at 0.4 sum
        // to 1.6, and with an offset of 0.05 the body goes to 0.02. Wheels skipped above still
        // count in the divisor. The height is set rather than added, so repeated calls agree.
        at.y = loadSum / static_cast<float>(dummy.wheels.size()) * preset.wheelsSuspensionOffset;
        container->transform().SetLocalPosition(at);
    }
    car.StopRigidbody(false);
}

// An asset counts only when its root carries a CarExtraMesh. Otherwise the name is logged and null
// returned, so one bad entry does not stop the rest of the preset.
const GameObject* ResolvedExtraMesh(const AssetReference& reference)
{
    const GameObject* asset = reference.Resolve();
    if (asset && asset->GetComponent<CarExtraMesh>()) return asset;
    LogCustomizatorError("Extra mesh not found: " + reference.bundleName + "+" + reference.name);
    return nullptr;
}

// Registers a newly placed mesh with the damage component so that it deforms along with the car.
// TakeFromDamage is the counterpart and has to run before the mesh is removed.
void HandToDamage(ZAVVP::ZAVVP_VehicleDamage* damage, CarExtraMesh& mesh)
{
    if (!damage) return;
    for (MeshFilter* filter : mesh.gameObject().GetComponentsInChildren<MeshFilter>(true)) {
        const bool excluded = std::any_of(mesh.excludeDeformation.begin(), mesh.excludeDeformation.end(),
                                          [&](const Ref<MeshFilter>& f) { return f.get() == filter; });
        // Deforming needs access to the vertex data, so filters without a mesh or with an
        // unreadable one are left out, as are the mesh's own exclusions and flare lights.
        const bool readable = filter->sharedMesh() && filter->sharedMesh()->isReadable();
        if (excluded || !readable || filter->GetComponent<FrontFlareLight>()) continue;
        damage->DeformMeshes.emplace_back(filter);
    }
    for (const Ref<Renderer>& glass : mesh.extraGlassMeshes) damage->externalGlassRenderers.push_back(glass);
}

// Takes the mesh's filters and glass out of the damage lists before the object goes away.
// Exclusions need no second check, because erasing a filter that was not listed changes nothing.
void TakeFromDamage(ZAVVP::ZAVVP_VehicleDamage* damage, CarExtraMesh& mesh)
{
    if (!damage) return;
    for (MeshFilter* filter : mesh.gameObject().GetComponentsInChildren<MeshFilter>(true)) {
        if (filter->GetComponent<FrontFlareLight>()) continue;
        std::erase_if(damage->DeformMeshes, [&](const Ref<MeshFilter>& f) { return f.get() == filter; });
    }
    for (const Ref<Renderer>& glass : mesh.extraGlassMeshes) {
        std::erase_if(damage->externalGlassRenderers, [&](const Ref<Renderer>& r) { return r.get() == glass.get(); });
    }
}

// Calls back for each skin extra mesh that still exists; dead references stay in the list and are
// skipped here.
template <class Each>
void ForSkinExtraMeshes(CarStatus& car, Each each)
{
    for (const Ref<CarExtraMesh>& mesh : car.references.skinExtraMeshes) {
        if (mesh) each(*mesh);
    }
}

// Makes one copy for the whole group. Sticker values go in first, before the first renderer
// receives the material; without a source the renderers keep their look.
void PaintBodyRenderers(const SkinBodyColor& paint, const std::shared_ptr<Material>& source, const RendererList& renderers)
{
    std::shared_ptr<Material> copy = CopyOf(source);
    if (!copy) return;
    if (paint.useStickers) Customizator::ApplyStickersToBodyMaterial(*copy, paint);
    for (const Ref<Renderer>& renderer : renderers) Customizator::ApplyBodyColorMaterial(copy, &paint, renderer.get());
}

// Removes the objects and empties the list, so the caller can refill it from nothing.
void Destroyed(std::vector<Ref<GameObject>>& objects)
{
    for (const Ref<GameObject>& object : objects) {
        if (object) Remove(*object);
    }
    objects.clear();
}

ZAV_Projector* ProjectorUnder(const Ref<GameObject>& holder)
{
    return holder ? holder->GetComponentInChildren<ZAV_Projector>(true) : nullptr;
}
}  // namespace

// Derives the high-quality material's name by turning each "MTL_" into "MT_". The search resumes
// at + 3, just behind the shorter replacement: "MTL_Car_MTL_Glass" becomes "MT_Car_MT_Glass". A
// name without the mark comes back unchanged.
std::string Customizator::HdTwinName(const std::string& materialName)
{
    std::string twin = materialName;
    for (std::size_t at = twin.find("MTL_"); at != std::string::npos; at = twin.find("MTL_", at + 3)) twin.replace(at, 4, "MT_");
    return twin;
}

void Customizator::ReplaceQualityCarCustomizedMaterial(Material& material)
{
    const PerformanceManager* performance = PerformanceManager::instance();
    // Profiles 0 and 1, or no performance manager at all, keep the low materials; the swap starts
    // at index 2.
    if (!performance || performance->actualProfileIndex <= 1) return;
    ReplaceCustomizedMaterial_Device(material);
}

// Swaps only when the name carries the mark, the high-quality pack is already loaded and it holds
// the twin. In other cases the material stays as it is, and no load is started here.
void Customizator::ReplaceCustomizedMaterial_Device(Material& material)
{
    if (material.name().find("MTL_") == std::string::npos) return;
    const auto pack = DeliveryLoader::loadedBundles.find(kHdCarAssetsBundle);
    if (pack == DeliveryLoader::loadedBundles.end() || !pack->second) return;
    const std::shared_ptr<Material> twin = pack->second->LoadAsset<Material>(HdTwinName(material.name()));
    if (twin) _ReplaceQualityCustomizedMaterial(material, *twin);
}

// Takes shader, render queue and filled textures from the twin but leaves colours and numbers as
// painted. Body values may therefore be written before the swap, while a texture the twin brings
// replaces the one set earlier. Wheel shaders take the other route below.
void Customizator::_ReplaceQualityCustomizedMaterial(Material& low, const Material& high)
{
    if (low.shader() && low.shader()->name().find("Wheels") != std::string::npos) {
        _ReplaceQualityWheelMaterial(low, high);
        return;
    }
    low.SetShader(high.shader());
    for (const PropertySheet::Entry& entry : high.properties().entries()) {
        const auto* texture = std::get_if<std::shared_ptr<Texture>>(&entry.value);
        if (texture && *texture && low.HasProperty(entry.id)) low.SetTexture(entry.id, *texture);
    }
    low.SetRenderQueue(high.renderQueue());
}

// Works the other way round from the general swap: it starts from the twin and fills the twin's
// empty texture slots from the low material. Colours and numbers then come from the twin, so
// callers must write their wheel colours after this step or lose them.
void Customizator::_ReplaceQualityWheelMaterial(Material& low, const Material& high)
{
    Material merged(high);
    for (const PropertySheet::Entry& entry : low.properties().entries()) {
        const auto* texture = std::get_if<std::shared_ptr<Texture>>(&entry.value);
        if (texture && *texture && merged.HasProperty(entry.id) && !merged.GetTexture(entry.id)) merged.SetTexture(entry.id, *texture);
    }
    low.SetShader(merged.shader());
    low.CopyPropertiesFromMaterial(merged);
}

// Paints the body and the default extra meshes with one shared copy. Renderers listed as extra
// bodies are left out and get their own unpainted material, even when the preset is null or the
// standard source is missing.
void Customizator::ApplyCarPresetToMaterial(const CarMaterialPreset* preset, CarStatus& car)
{
    const RendererList body = BodyRenderers(car);
    const RendererList& extraBodies = car.references.extraBodies;
    if (std::shared_ptr<Material> copy = CopyOf(BodySource(car, CarMaterialKind::Standard))) {
        for (const Ref<Renderer>& renderer : body) {
            if (!Listed(extraBodies, renderer.get())) ApplyBodyColorMaterial(copy, preset, renderer.get());
        }
        for (const Ref<CarExtraMesh>& mesh : car.references.defaultExtraMeshes) {
            if (!mesh) continue;
            for (const Ref<Renderer>& renderer : mesh->extraBodyMeshes) {
                if (!Listed(extraBodies, renderer.get())) ApplyBodyColorMaterial(copy, preset, renderer.get());
            }
        }
    }
    if (std::shared_ptr<Material> extra = CopyOf(CarLookLibrary::CarMaterial(car.carID, CarMaterialKind::ExtraBody))) {
        Assign(extraBodies, extra);
    }
}

// Writes the preset into the given material and puts it on one renderer. Callers pass the same
// material for a whole group, so the values are written again for each renderer with the same
// outcome. A null argument is logged and changes nothing.
void Customizator::ApplyBodyColorMaterial(const std::shared_ptr<Material>& material, const CarMaterialPreset* preset,
                                          Renderer* bodyRenderer)
{
    if (!material) return LogCustomizatorError("ApplyBodyColorMaterial mat is null");
    if (!preset) return LogCustomizatorError("ApplyBodyColorMaterial preset is null");
    if (!bodyRenderer) return LogCustomizatorError("ApplyBodyColorMaterial bodyRenderer is null");
    material->SetFloat("_OcclusionIntensity", preset->occlusionIntensity);
    // Without the flag the occlusion texture of the source material stays in place.
    if (preset->useCustomOcclusion) material->SetTexture("_OcclusionTex", preset->occlusionTexture);
    material->SetColor("_ColorA", preset->colorA);
    material->SetFloat("_Auto_ColorB", preset->generateColorB ? 1.0f : 0.0f);
    // The second colour is either derived from the first or taken from the preset; the
    // _Auto_ColorB value above must agree with that choice.
    material->SetColor("_ColorB", preset->generateColorB ? GetComplementaryColor(preset->colorA) : preset->colorB);
    material->SetFloat("_ColorLerp", preset->colorLerp);
    material->SetFloat("_AmbientInt", preset->ambientIntensity);
    material->SetFloat("_SpecShininess", preset->shininess);
    material->SetFloat("_SpecSmoothnes", preset->specIntensity);
    material->SetFloat("_Fresnel_S", preset->fresnelSurface);
    material->SetFloat("_Fresnel_I", preset->fresnelIntensity);
    material->SetFloat("_MetallicAmount", preset->metallicAmount);
    material->SetFloat("_MetallicIntensity", preset->metallicIntensity);
    material->SetTexture("_ReflectionTex", preset->cubemap);
    // Runs after the paint values, which the swap for body shaders leaves alone, and before the
    // renderer receives the material.
    ReplaceQualityCarCustomizedMaterial(*material);
    bodyRenderer->SetSharedMaterial(material);
}

// Inverts each channel and darkens it to 40 percent, with full opacity: (1, 0.5, 0) gives (0, 0.2,
// 0.4). The absolute value keeps channels brighter than 1 from going negative, so 1.5 gives 0.2.
Color Customizator::GetComplementaryColor(Color color)
{
    return {std::abs(1.0f - color.r) * 0.4f, std::abs(1.0f - color.g) * 0.4f, std::abs(1.0f - color.b) * 0.4f, 1.0f};
}

void Customizator::ApplyStickersToBodyMaterial(Material& material, const SkinBodyColor& preset)
{
    material.SetTexture("_MainTex", preset.stickers);
    material.SetColor("_ColorSticker", preset.stickersColor);
    material.SetFloat("_StickerCutout", preset.stickersCutout);
    material.SetTexture("_StickersSEM", preset.stickersSem);
}

// Repaints the mounted wheels from the tint source of the given wheel, so the wheel should be
// fitted first. A null preset or a missing source leaves the wheels as they are.
void Customizator::ApplyWheelPresetToMaterial(WheelID wheel, const WheelMaterialPreset* preset, CarStatus& car)
{
    if (!preset) return;
    const std::vector<CarWheelRefs*> refs = WheelRefs(car);
    // WheelRefs keeps a slot for each pivot, so this is true only for a car with no wheel pivots;
    // pivots without a fitted wheel do not report here.
    if (refs.empty()) {
        const std::string text = "There is no correct wheels/callipers reference for: " +
                                 std::string(EnumName(car.carID).value_or("?")) + " car (" + car.gameObject().name() + ")";
        LogCustomizatorError(text);
        ManagerErrors::Notify(std::runtime_error(text), "ApplyWheelPresetToMaterial", ManagerErrors::Metadata{{"Message", text}});
        return;
    }
    std::shared_ptr<Material> copy = CopyOf(CarLookLibrary::WheelMaterial(wheel, WheelMaterialKind::Tint));
    if (!copy) return;
    // Has to come before the tints, because the wheel swap replaces the colours with those of the
    // twin.
    ReplaceQualityCarCustomizedMaterial(*copy);
    const CarInventoryItem* entry = CarInventory::carInventory().GetInventoryItem(car.carID);
    const WheelColor* standard = entry ? entry->wheelColorModule.GetDefaultItem() : nullptr;
    // When the preset is the car's default wheel colour, the source material's own colours are
    // kept. With no inventory entry or no default there is nothing to compare, and the preset is
    // written.
    if (!standard || standard->PresetID() != preset->ID) {
        copy->SetColor("_ColorG", preset->tintG);
        copy->SetColor("_ColorB", preset->tintB);
        copy->SetColor("_EmmisionColor", preset->emission);
    }
    AssignToWheels(car, copy);
}

// Expects a material the caller has already copied, since it is changed in place. The swap runs
// first so that the skin's values win over those of the twin, and the calipers follow at the end.
void Customizator::ApplySkinWheelPresetToMaterial(Material& material, const SkinPreset& preset, CarStatus& car)
{
    const SkinWheelColor& w = preset.wheelColor;
    ReplaceQualityCarCustomizedMaterial(material);
    material.SetColor("_ColorR", w.tintR);
    material.SetColor("_ColorG", w.tintG);
    material.SetColor("_ColorB", w.tintB);
    material.SetColor("_EmmisionColor", w.emission);
    material.SetFloat("_OcclusionIntensity", w.occlusionIntensity);
    material.SetFloat("_AmbientInt", w.ambientIntensity);
    material.SetFloat("_SpecShininess", w.shininess);
    material.SetFloat("_SpecSmoothnes", w.specIntensity);
    material.SetFloat("_Fresnel_S", w.fresnelSurface);
    material.SetFloat("_Fresnel_I", w.fresnelIntensity);
    material.SetFloat("_MetallicAmount", w.metallicAmount);
    material.SetFloat("_MetallicIntensity", w.metallicIntensity);
    // Comes after the swap, so the skin's own textures replace whatever the twin brought in.
    if (w.useDedicatedTexture) ApplyDedicatedTextureToWheelMaterial(material, preset);
    // The parameter is a plain reference, while the renderers share ownership, so they get a
    // shared copy of the finished material.
    AssignToWheels(car, std::make_shared<Material>(material));
    CustomizeBrakeAndCaliper(w.customCaliperColor, w.caliperColor, car);
}

// An empty texture leaves the present one in place, and the normal map is written only where the
// shader has a slot for it.
void Customizator::ApplyDedicatedTextureToWheelMaterial(Material& material, const SkinPreset& preset)
{
    const SkinWheelColor& w = preset.wheelColor;
    if (w.dedicatedTexture) material.SetTexture("_MainTex", w.dedicatedTexture);
    if (material.HasProperty("_BumpMap") && w.dedicatedNormal) material.SetTexture("_BumpMap", w.dedicatedNormal);
}

// Builds one material from what the first caliper wears and puts it on all calipers and brake
// discs. If the first slot is empty or has no mesh renderer, nothing changes. With customize false
// the group still gets the new copy, but its colour is not written.
void Customizator::CustomizeBrakeAndCaliper(bool customize, Color caliperColor, CarStatus& car)
{
    const std::vector<Ref<GameObject>>& callipers = car.references.callipers;
    MeshRenderer* first = !callipers.empty() && callipers[0] ? callipers[0]->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    std::shared_ptr<Material> copy = first ? CopyOf(first->sharedMaterial()) : nullptr;
    if (!copy) return;
    // Before the colour, for the same reason as with the wheels: a swap afterwards could bring
    // back the twin's colour.
    ReplaceQualityCarCustomizedMaterial(*copy);
    if (customize) copy->SetColor("_ColorB", caliperColor);
    for (const Ref<GameObject>& caliper : callipers) {
        if (!caliper) continue;
        for (Renderer* renderer : caliper->GetComponentsInChildren<Renderer>(true)) renderer->SetSharedMaterial(copy);
    }
    for (CarWheelRefs* refs : WheelRefs(car)) {
        if (refs && refs->brakeDiscRenderer) refs->brakeDiscRenderer->SetSharedMaterial(copy);
    }
}

void Customizator::ApplyCaliperPreset(const CaliperPreset* preset, CarStatus& car)
{
    // A null preset means no choice was made, so the calipers keep what they wear.
    if (preset) CustomizeBrakeAndCaliper(true, preset->caliperColor, car);
}

void Customizator::ApplyDetailsColorToMaterial(Material& material, const SkinDetailsColor& preset)
{
    // The swap applies to standard details too, so it stands before the early return. Being first,
    // it also lets the custom textures below replace the twin's.
    ReplaceQualityCarCustomizedMaterial(material);
    if (!preset.useCustomDetails) return;
    material.SetTexture("_MainTex", preset.stickers);
    if (material.HasProperty("_BumpMap")) material.SetTexture("_BumpMap", preset.normalMap);
    material.SetTexture("_SOEM", preset.stickersSoem);
    material.SetColor("_EmmisionColor", preset.emissionColor);
    material.SetFloat("_OcclusionIntensity", preset.occlusionIntensity);
    material.SetFloat("_AmbientInt", preset.ambientIntensity);
    material.SetFloat("_SpecShininess", preset.shininess);
    material.SetFloat("_SpecSmoothnes", preset.specIntensity);
    material.SetFloat("_Fresnel_S", preset.fresnelSurface);
    material.SetFloat("_Fresnel_I", preset.fresnelIntensity);
    material.SetColor("_FresnelColor", preset.fresnelColor);
    material.SetTexture("_ReflectionTex", preset.cubemap);
    material.SetFloat("_MetallicAmount", preset.metallicAmount);
    material.SetFloat("_MetallicIntensity", preset.metallicIntensity);
}

void Customizator::ApplyDetailsColor(const SkinDetailsColor& preset, CarStatus& car)
{
    std::shared_ptr<Material> copy = CopyOf(CarLookLibrary::CarMaterial(car.carID, CarMaterialKind::Details));
    if (!copy) return;
    ApplyDetailsColorToMaterial(*copy, preset);
    Assign(car.references.details, copy);
}

// Builds a glass material without touching a car, so that ApplyExtraMeshes can use it for extra
// glass as well. Returns null when the library has no glass of the chosen kind.
std::shared_ptr<Material> Customizator::ApplyGlassPresetForMS(const GlassMaterialPreset& preset)
{
    // Tint is tested first: without it the plain glass is the source, and only tinted glass has a
    // separate material for decals.
    const GlassKind kind = !preset.useTint ? GlassKind::Plain
                           : preset.useStickers ? GlassKind::TintedWithDecals
                                                : GlassKind::Tinted;
    std::shared_ptr<Material> glass = CopyOf(CarLookLibrary::Glass(kind));
    if (!glass) return nullptr;
    if (preset.useTint) {
        glass->SetTexture("_TintMask", preset.tintMask);
        glass->SetColor("_CommonColor", preset.commonTint);
        glass->SetFloat("_CommonAmount", preset.commonAmount);
        glass->SetColor("_FrontColor", preset.frontTint);
        glass->SetFloat("_FrontAmount", preset.frontAmount);
        glass->SetColor("_BackColor", preset.backTint);
        glass->SetFloat("_BackAmount", preset.backAmount);
    }
    if (preset.useStickers) {
        glass->SetTexture("_Decals", preset.stickers);
        glass->SetTexture("_DecalsSpec", preset.stickersSpecular);
        glass->SetFloat("_DecalsAmount", preset.stickersAmount);
    }
    // With both flags off these values are skipped, so plain glass keeps the shine and reflection
    // of its source.
    if (preset.useTint || preset.useStickers) {
        glass->SetFloat("_SpecShininess", preset.shininess);
        glass->SetFloat("_SpecSmoothness", preset.specularIntensity);
        glass->SetFloat("_Fresnel_S", preset.fresnelSurface);
        glass->SetFloat("_Fresnel_I", preset.fresnelIntensity);
        glass->SetTexture("_ReflectionTex", preset.cubemap);
        glass->SetFloat("_MetallicAmount", preset.reflectionAmount);
    }
    ReplaceQualityCarCustomizedMaterial(*glass);
    return glass;
}

void Customizator::ApplyGlassPresetToCarForMS(const GlassMaterialPreset& preset, CarStatus& car)
{
    if (std::shared_ptr<Material> glass = ApplyGlassPresetForMS(preset)) Assign(car.references.glass, glass);
}

// Gives the car its own copy of the tinted glass, with the source's values.
// ApplyGlassWindowTintPresetToCar can then write into that copy.
void Customizator::ApplyGlassMatToCar(CarStatus& car)
{
    if (std::shared_ptr<Material> glass = CopyOf(CarLookLibrary::Glass(GlassKind::Tinted))) Assign(car.references.glass, glass);
}

// Makes no copy: the tint goes into the material the first pane wears, so whatever shares that
// object changes with it. The material should already belong to this car, as it does after
// ApplyGlassMatToCar. Nothing happens when the first pane is missing or bare.
void Customizator::ApplyGlassWindowTintPresetToCar(const GlassWindowTintPreset* preset, CarStatus& car)
{
    const RendererList& glass = car.references.glass;
    if (!preset || glass.empty() || !glass[0]) return;
    const std::shared_ptr<Material> material = glass[0]->sharedMaterial();
    if (!material) return;
    material->SetColor("_CommonColor", preset->commonTint);
    material->SetFloat("_CommonAmount", preset->commonAmount);
    Assign(glass, material);
}

WheelID Customizator::ConvertWheelID(const std::string& wheelID)
{
    const std::optional<WheelID> parsed = ParseEnum<WheelID>(wheelID);
    // The name is turned back into text and compared, so the input counts only when it matches the
    // name exactly. Other text, including an empty string, gives WHEEL_000.
    const bool named = parsed && EnumName(*parsed) == std::optional<std::string_view>(wheelID);
    return named ? *parsed : WheelID::WHEEL_000;
}

void Customizator::ApplyWheelsOnCar(const std::string& wheelID, CarStatus& car, bool dummyCar)
{
    ApplyWheelsOnCar(ConvertWheelID(wheelID), car, dummyCar);
}

// The flag picks the model, display or driving; the fitting is the same for both.
void Customizator::ApplyWheelsOnCar(WheelID wheel, CarStatus& car, bool dummyCar)
{
    if (dummyCar) ApplyWheelsOnDummyCar(wheel, car);
    else ApplyWheelsOnCar(wheel, car);
}

void Customizator::ApplyWheelsOnCar(WheelID wheel, CarStatus& car)
{
    InstantiateWheelPrefab(CarLookLibrary::WheelModel(wheel, false), wheel, car);
}

void Customizator::ApplyWheelsOnDummyCar(WheelID wheel, CarStatus& car)
{
    InstantiateWheelPrefab(CarLookLibrary::WheelModel(wheel, true), wheel, car);
}

// Exchanges the wheels and calipers on every pivot, then gives the new set shared materials. The
// pivots themselves stay, so references.wheels remains valid.
void Customizator::InstantiateWheelPrefab(const GameObject* wheelModel, WheelID wheel, CarStatus& car)
{
    // Stands before the removal below, so without a library the car keeps its built-in wheels
    // instead of losing them.
    if (!CarLookLibrary::hasWheelLibrary()) return;
    const GameObject* caliperModel = CarLookLibrary::CaliperModel(wheel);
    Engine& engine = car.engine();
    const std::vector<Ref<GameObject>>& wheels = car.references.wheels;
    const std::vector<Ref<GameObject>>& callipers = car.references.callipers;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        GameObject* pivot = wheels[i].get();
        if (!pivot) continue;
        if (CarWheelRefs* old = pivot->GetComponentInChildren<CarWheelRefs>(true)) {
            // The caliper hangs under its own holder and not under the wheel, so removing the
            // wheel alone would leave it behind.
            if (old->caliperRef) Remove(*old->caliperRef);
            Remove(old->gameObject());
        }
        // With no model for this wheel the pivot stays empty, as the old wheel is already gone.
        if (!wheelModel) continue;
        const bool right = IsRightSide(pivot->name());
        InstantiateParams params;
        params.parent = &pivot->transform();
        GameObject* instance = engine.Instantiate(*wheelModel, params);
        if (instance) {
            // On the pivot itself; a right wheel turns round to face outwards.
            instance->transform().SetLocalPosition(Vector3::zero());
            instance->transform().SetLocalRotation(right ? Quaternion::AngleAxis(180.0f, Vector3::up()) : Quaternion::identity());
        }
        CarWheelRefs* refs = instance ? instance->GetComponentInChildren<CarWheelRefs>(true) : nullptr;
        // Extra wheel pivots lie past the end of the caliper list, so they get a wheel but no
        // caliper.
        if (!refs || i >= callipers.size() || !callipers[i] || !caliperModel) continue;
        InstantiateParams caliperParams;
        caliperParams.parent = &callipers[i]->transform();
        GameObject* caliper = engine.Instantiate(*caliperModel, caliperParams);
        if (!caliper) continue;
        caliper->SetLayer(callipers[i]->layer());
        Vector3 offset = refs->caliperOffset;
        // The offset is written for the left side. On the right its x is mirrored, so (0.03, 0,
        // 0.1) becomes (-0.03, 0, 0.1).
        if (right) offset.x = -offset.x;
        caliper->transform().SetLocalPosition(caliper->transform().localPosition() + offset);
        // Remembered so that the next exchange can find and remove this caliper.
        refs->caliperRef = caliper;
    }
    // Collected again because the wheels have just been replaced; references gathered before the
    // loop would point to the old ones.
    const std::vector<CarWheelRefs*> refs = WheelRefs(car);
    CarWheelRefs* first = refs.empty() ? nullptr : refs[0];
    // The first wheel supplies the materials for the whole set, so when slot 0 is empty the new
    // wheels keep the materials of their models.
    if (!first) return;
    std::shared_ptr<Material> wheelCopy;
    if (!first->wheelRenderers.empty() && first->wheelRenderers[0]) wheelCopy = CopyOf(first->wheelRenderers[0]->sharedMaterial());
    std::shared_ptr<Material> discCopy = first->brakeDiscRenderer ? CopyOf(first->brakeDiscRenderer->sharedMaterial()) : nullptr;
    if (wheelCopy) ReplaceQualityCarCustomizedMaterial(*wheelCopy);
    if (discCopy) ReplaceQualityCarCustomizedMaterial(*discCopy);
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (!refs[i]) continue;
        for (const Ref<MeshRenderer>& renderer : refs[i]->wheelRenderers) {
            if (renderer && wheelCopy) renderer->SetSharedMaterial(wheelCopy);
        }
        // Calipers take the disc material and are handled together with it: a wheel without a disc
        // renderer also leaves its caliper's material alone.
        if (!discCopy || !refs[i]->brakeDiscRenderer) continue;
        refs[i]->brakeDiscRenderer->SetSharedMaterial(discCopy);
        if (i < callipers.size() && callipers[i]) {
            for (Renderer* renderer : callipers[i]->GetComponentsInChildren<Renderer>(true)) renderer->SetSharedMaterial(discCopy);
        }
    }
}

// Driven cars are told apart by type and display cars by their dummy physics component; a car with
// neither is left alone. Call it after ApplyExtraMeshes, which sets the wheel list that is scaled
// here.
void Customizator::ApplyWheelsTransformToCar(const WheelsTransformPreset* preset, CarStatus& car)
{
    if (!preset) return;
    if (auto* driven = dynamic_cast<CarStatus_ActionPhase*>(&car)) {
        TransformDrivenWheels(*driven, *preset);
        return;
    }
    if (CarDummyPhysics* dummy = car.GetComponent<CarDummyPhysics>()) TransformDisplayWheels(car, *dummy, *preset);
}

// Brings the car's skin extra meshes in line with the preset: adds those missing, removes those no
// longer wanted, repaints the rest, then rebuilds the wheel list. A preset with an empty list
// removes them all, while a null preset changes nothing.
void Customizator::ApplyExtraMeshes(const ExtraMeshPreset* preset, CarStatus& car)
{
    if (!preset) return;
    ZAVVP::ZAVVP_VehicleDamage* damage = car.GetComponent<ZAVVP::ZAVVP_VehicleDamage>();
    CarStatus::CarReferences& refs = car.references;
    std::vector<std::string> wanted;
    for (const AssetReference& reference : preset->extraMeshes) {
        const GameObject* asset = ResolvedExtraMesh(reference);
        if (!asset) continue;
        wanted.push_back(asset->name());
        // A mesh already on the car is recognised by its name and kept, so applying the same
        // preset again does not add a second one.
        const bool present = std::any_of(refs.skinExtraMeshes.begin(), refs.skinExtraMeshes.end(),
                                         [&](const Ref<CarExtraMesh>& m) { return m && m->gameObject().name() == asset->name(); });
        if (present || !refs.baseRendererContainer) continue;
        InstantiateParams params;
        params.parent = &refs.baseRendererContainer->transform();
        GameObject* instance = car.engine().Instantiate(*asset, params);
        CarExtraMesh* mesh = instance ? instance->GetComponent<CarExtraMesh>() : nullptr;
        if (!mesh) continue;
        // The instance takes the exact name of its asset, because both the check above and the
        // removal below compare names.
        instance->SetName(asset->name());
        refs.skinExtraMeshes.emplace_back(mesh);
        HandToDamage(damage, *mesh);
    }
    // The index advances only when an entry stays. After an erase the next entry has moved into
    // slot i and must be looked at there.
    for (std::size_t i = 0; i < refs.skinExtraMeshes.size();) {
        CarExtraMesh* mesh = refs.skinExtraMeshes[i].get();
        if (!mesh || std::find(wanted.begin(), wanted.end(), mesh->gameObject().name()) != wanted.end()) {
            ++i;
            continue;
        }
        refs.skinExtraMeshes.erase(refs.skinExtraMeshes.begin() + static_cast<std::ptrdiff_t>(i));
        // The mesh leaves the damage lists while its filters can still be found under it, and only
        // then is the object removed.
        TakeFromDamage(damage, *mesh);
        Remove(mesh->gameObject());
    }
    if (preset->useExtraMeshBodyColor) {
        const SkinBodyColor& paint = preset->extraMeshBodyColor;
        const std::shared_ptr<Material> source = BodySource(car, paint.useStickers ? CarMaterialKind::Skin : CarMaterialKind::Standard);
        RendererList bodies;
        ForSkinExtraMeshes(car, [&](CarExtraMesh& m) { bodies.insert(bodies.end(), m.extraBodyMeshes.begin(), m.extraBodyMeshes.end()); });
        PaintBodyRenderers(paint, source, bodies);
    }
    if (std::shared_ptr<Material> details = CopyOf(CarLookLibrary::CarMaterial(car.carID, CarMaterialKind::Details))) {
        ApplyDetailsColorToMaterial(*details, preset->extraMeshDetailsColor);
        ForSkinExtraMeshes(car, [&](CarExtraMesh& m) { Assign(m.extraDetailsMeshes, details); });
    }
    if (std::shared_ptr<Material> glass = ApplyGlassPresetForMS(preset->extraMeshGlassColor)) {
        ForSkinExtraMeshes(car, [&](CarExtraMesh& m) { Assign(m.extraGlassMeshes, glass); });
    }
    // Starts again from the original wheels, so pivots of removed meshes drop out and repeated
    // calls add no duplicates. Four originals and a mesh with two pivots give six entries, with
    // the extras at 4 and 5, which is where ScaleExtraWheels begins on a car with four colliders.
    refs.wheels = refs.originalWheels;
    ForSkinExtraMeshes(car, [&](CarExtraMesh& m) { refs.wheels.insert(refs.wheels.end(), m.extraWheelsPivots.begin(), m.extraWheelsPivots.end()); });
    if (!preset->notRequiredDefaultExtraMeshes.empty()) {
        const std::vector<std::string>& hidden = preset->notRequiredDefaultExtraMeshes;
        for (const Ref<CarExtraMesh>& mesh : refs.defaultExtraMeshes) {
            // Default meshes whose guid is listed are hidden and the others shown again, which
            // undoes an earlier preset's choice. An empty list skips this step and leaves their
            // state as it was.
            if (mesh) mesh->gameObject().SetActive(std::find(hidden.begin(), hidden.end(), mesh->guid) == hidden.end());
        }
    }
    // A damage component that is already set up runs its setup again with the changed mesh lists.
    // One that is not set up yet is left to its own first call.
    if (damage && damage->alreadyInitialized()) damage->Initialization();
}

// Handles the single bundled mesh, apart from the skin meshes above. A null or nameless mesh means
// none is wanted, so the current one goes.
void Customizator::ApplyExtraMesh(const BundleObject* extraMesh, CarStatus& car)
{
    Ref<GameObject>& current = car.references.extraMesh;
    const bool named = extraMesh && !extraMesh->name.empty();
    // The placed object's name need only contain the wanted name, so an addition to it does not
    // cause a needless replacement.
    if (current && (!named || current->name().find(extraMesh->name) == std::string::npos)) {
        car.engine().DestroyImmediate(*current);
        current = nullptr;
    }
    if (!named || current) return;
    // The placing copy lives until its pack answers: its own callback holds it.
    auto placing = std::make_shared<BundleObject>(*extraMesh);
    Transform& carTransform = car.transform();
    Ref<CarStatus> owner(car);
    placing->Instantiate(carTransform.position(), carTransform.rotation(), &carTransform, nullptr, {},
                         [owner, placing](GameObject* placed) {
                             // The car may be gone by the time the pack answers, or the placing
                             // may have failed, so both are checked before the reference is
                             // stored.
                             if (owner && placed) owner->references.extraMesh = placed;
                         });
}

void Customizator::ApplyExtraElementsPresetToCar(const ExtraElementsPreset* preset, CarStatus& car)
{
    CarStatus::CarReferences& refs = car.references;
    // Clears the old elements before the preset is tested, so passing null is the way to take them
    // off.
    Destroyed(refs.extraElements);
    if (!preset || !refs.baseRendererContainer) return;
    for (const ExtraElementsPreset::ExtraElement& element : preset->extraElements) {
        const GameObject* asset = element.extraElement.Resolve();
        if (!asset) continue;
        InstantiateParams params;
        params.parent = &refs.baseRendererContainer->transform();
        GameObject* instance = car.engine().Instantiate(*asset, params);
        if (!instance) continue;
        // Position and rotation are set relative to the body container, so the elements move along
        // with the body when the suspension offset shifts it.
        instance->transform().SetLocalPosition(element.relativePosition);
        instance->transform().SetLocalRotation(element.relativeRotation);
        instance->SetName(asset->name());
        refs.extraElements.emplace_back(instance);
    }
}

// Changes the headlight projector of a driven car, and only when the preset asks to override it;
// otherwise the projector keeps its settings.
void Customizator::ApplyLightProjectorPreset(const LightProjectorPreset* preset, CarStatus& car)
{
    auto* driven = dynamic_cast<CarStatus_ActionPhase*>(&car);
    if (!preset || !driven || !preset->overrideProjectorSettings) return;
    ZAV_Projector* projector = ProjectorUnder(driven->light_zav_projector);
    if (!projector) return;
    projector->fov = preset->fov;
    projector->aspect = preset->aspect;
    projector->distance = preset->distance;
    projector->light_intensity = preset->lightIntensity;
    projector->proj_Tex = preset->projectionTexture;
}

// Applies to the owner's car alone. Display cars show neon through their shadow sprites, driven
// cars through the shadow projector and placed source elements.
void Customizator::ApplyNeonPreset(const NeonPreset* preset, CarStatus& car)
{
    if (!car.isOwner) return;
    const bool kit = preset && preset->applyNeonKit;
    auto* driven = dynamic_cast<CarStatus_ActionPhase*>(&car);
    if (!driven) {
        const std::shared_ptr<Material> material = CarLookLibrary::DisplayShadowMaterial(kit);
        const Color color = kit ? preset->neonTintColor : kDisplayShadowColor;
        // With a kit the sprite comes from the preset, otherwise from the library. A missing
        // sprite or material leaves the present one, while the colour is written in either case.
        const std::shared_ptr<Sprite> sprite = kit ? preset->neonShadowSprite : CarLookLibrary::DisplayShadowSprite(car.carID);
        for (const Ref<Renderer>& renderer : car.references.shadow) {
            auto* shadow = dynamic_cast<SpriteRenderer*>(renderer.get());
            if (!shadow) continue;
            if (material) shadow->SetSharedMaterial(material);
            shadow->SetColor(color);
            if (sprite) shadow->SetSprite(sprite);
            // The plane is shaped from the preset even when it carries no kit; without a preset it
            // keeps its place and size.
            ForceShadowPos* plane = preset ? shadow->GetComponentInParent<ForceShadowPos>() : nullptr;
            if (!plane) continue;
            // The plane lies flat, so the factor's y becomes the length along z: (1.2, 0.9) gives
            // a scale of (1.2, 1, 0.9).
            plane->transform().SetLocalScale({preset->scaleFactor.x, 1.0f, preset->scaleFactor.y});
            // Measured from the stored origin, so repeated calls do not push the shadow further
            // forward.
            plane->transform().SetLocalPosition(plane->worldOriginPos + Vector3(0.0f, 0.0f, preset->forwardOffset));
        }
        return;
    }
    ZAV_Projector* projector = ProjectorUnder(driven->shadow_zav_projector);
    if (!kit) {
        if (!projector) return;
        // Black with zero exposure takes the neon tint back out, leaving a plain shadow.
        projector->SetNeonTintShadow(Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0f);
        projector->upsideDownFar = 1.0f;
        return;
    }
    CarStatus::CarReferences& refs = car.references;
    // Elements from an earlier kit go first, so that changing kits does not pile them up.
    Destroyed(refs.neonSourceElements);
    for (const AssetReference& element : preset->neonSourceElements) {
        const GameObject* asset = element.Resolve();
        if (!asset || !refs.baseRendererContainer) continue;
        InstantiateParams params;
        params.parent = &refs.baseRendererContainer->transform();
        GameObject* instance = car.engine().Instantiate(*asset, params);
        if (!instance) continue;
        for (Renderer* renderer : instance->GetComponentsInChildren<Renderer>(true)) {
            if (const std::shared_ptr<Material> shared = renderer->sharedMaterial()) shared->SetColor("_Tint_Neon", preset->neonTintColor);
        }
        refs.neonSourceElements.emplace_back(instance);
    }
    // Source elements are placed before this test, so they appear even on a car that has no
    // projector or a kit that has no projection texture.
    if (!projector || !preset->neonShadowProjection) return;
    projector->proj_Tex = preset->neonShadowProjection;
    projector->SetNeonTintShadow(preset->neonTintColor, preset->neonTintExposure);
    projector->upsideDownFar = 0.75f;
}

// Colours the smoke of the ground that uses the preset's physics material. The grounds belong to a
// shared manager rather than to the car, which is why only the owner's car may change them.
void Customizator::ApplyTireSmokePreset(const TireSmokePreset* preset, CarStatus& car)
{
    GroundMaterialManager* grounds = GroundMaterialManager::Instance;
    if (!car.isOwner || !preset || !grounds) return;
    for (const std::shared_ptr<GroundMaterial>& ground : grounds->groundMaterials) {
        if (!ground || ground->physicMaterial != preset->physicsMaterial) continue;
        if (ground->tireSmokeEmitter) ground->tireSmokeEmitter->Color1 = Vector4(preset->smokeColor.r, preset->smokeColor.g, preset->smokeColor.b, preset->smokeColor.a);
        // The first matching ground ends the search, whether or not it has an emitter.
        return;
    }
}

// Applies a whole skin. A missing preset or car is logged and nothing is touched; a missing source
// inside a step skips that step's paint and the others still run.
void Customizator::ApplySkinToMaterial(const SkinPreset* preset, CarStatus* car, bool dummyCar)
{
    if (!preset) return LogCustomizatorError("SkinPreset is null");
    if (!car) return LogCustomizatorError("CarStatus is null");
    // First, because it settles which extra meshes exist and rebuilds the wheel list; the wheels
    // fitted below then reach the extra pivots too.
    ApplyExtraMeshes(&preset->extraMeshPreset, *car);
    const SkinBodyColor& body = preset->bodyColor;
    RendererList bodies = BodyRenderers(*car);
    for (const Ref<CarExtraMesh>& mesh : car->references.defaultExtraMeshes) {
        if (mesh) bodies.insert(bodies.end(), mesh->extraBodyMeshes.begin(), mesh->extraBodyMeshes.end());
    }
    // Stickers need the skin material as their source; a body without them is painted from the
    // standard one.
    PaintBodyRenderers(body, BodySource(*car, body.useStickers ? CarMaterialKind::Skin : CarMaterialKind::Standard), bodies);
    // Before the wheel paint, which goes onto the renderers of the wheels now fitted. In the other
    // order the new wheels would arrive unpainted.
    ApplyWheelsOnCar(preset->wheel, *car, dummyCar);
    const WheelMaterialKind wheelKind = preset->wheelColor.useDedicatedTexture ? WheelMaterialKind::Skin : WheelMaterialKind::Tint;
    if (std::shared_ptr<Material> wheelPaint = CopyOf(CarLookLibrary::WheelMaterial(preset->wheel, wheelKind))) {
        ApplySkinWheelPresetToMaterial(*wheelPaint, *preset, *car);
    }
    ApplyDetailsColor(preset->detailsColor, *car);
    ApplyExtraMesh(&preset->extraMesh, *car);
    // After the wheels and the extra meshes, so that pivots, calipers and extra wheels are in
    // place when they are scaled.
    ApplyWheelsTransformToCar(&preset->wheelsTransformPreset, *car);
    ApplyGlassPresetToCarForMS(preset->glassMaterialPreset, *car);
    ApplyExtraElementsPresetToCar(&preset->extraElementsPreset, *car);
    ApplyLightProjectorPreset(&preset->lightProjectorPreset, *car);
    ApplyNeonPreset(&preset->neonPreset, *car);
}
}  // namespace Customization
