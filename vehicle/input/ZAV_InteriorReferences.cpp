/*
 * Switches a car's outside parts between their interior-view state and fixed outside-view states.
 * Awake finds the two parent components through which the helpers reach the windows and body
 * meshes, so it must run before OnEnable. OnEnable and OnDisable mirror each other, and a car
 * lacking either component just skips the steps that depend on it.
 */
#include "vehicle/input/ZAV_InteriorReferences.h"

#include "platform/game_object.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/ActionPhaseModule.h"

namespace {

void SetShadows(const std::vector<Ref<Renderer>>& renderers, ShadowCastingMode mode)
{
    for (const Ref<Renderer>& renderer : renderers) {
        if (Renderer* present = renderer.get()) present->SetShadowCastingMode(mode);
    }
}

}   // namespace

void ZAV_InteriorReferences::Awake()
{
    carStatusActionPhase = GetComponentInParent<CarStatus_ActionPhase>();
    vehicleDamage = GetComponentInParent<ZAVVP::ZAVVP_VehicleDamage>();
}

void ZAV_InteriorReferences::OnEnable()
{
    ShowExternalGlass(false);
    SetBodyShadows(ShadowCastingMode::Off);
    // Called once by hand because the event reports only later changes, and the interior window
    // needs its state now.
    OnPerformanceProfileChanged();
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &ZAV_InteriorReferences::OnPerformanceProfileChanged);
    if (ZAVVP::ZAVVP_VehicleDamage* damage = vehicleDamage.get()) {
        // Repaired before deformation is paused, so the body stays frozen in its undented shape.
        damage->RepairInstant();
        damage->PauseDeformation();
    }
}

void ZAV_InteriorReferences::OnDisable()
{
    ShowExternalGlass(true);
    // Hidden whatever the profile says, since the profile governs this window only during the
    // interior view.
    if (GameObject* glass = interiorCarGlass.get()) glass->SetActive(false);
    // Sets a fixed mode; the one in use before OnEnable is not saved.
    SetBodyShadows(ShadowCastingMode::TwoSided);
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &ZAV_InteriorReferences::OnPerformanceProfileChanged);
    if (ZAVVP::ZAVVP_VehicleDamage* damage = vehicleDamage.get()) damage->ResumeDeformation();
}

// Without a module there is no setting to follow, so the window keeps its current state.
void ZAV_InteriorReferences::OnPerformanceProfileChanged()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    const ActionPhaseModule* module = manager ? manager->GetModule<ActionPhaseModule>() : nullptr;
    GameObject* glass = interiorCarGlass.get();
    // Profile data is tuned to the building-details switch; the module's interiorGlass is not read here.
    if (module && glass) glass->SetActive(module->buildingDetailsEnabled);
}

void ZAV_InteriorReferences::ShowExternalGlass(bool visible)
{
    const ZAVVP::ZAVVP_VehicleDamage* damage = vehicleDamage.get();
    if (!damage) return;
    for (const Ref<Renderer>& glass : damage->externalGlassRenderers) {
        if (Renderer* renderer = glass.get()) renderer->gameObject().SetActive(visible);
    }
}

// The default extra meshes are included because they are separate renderers, which would otherwise
// go on casting shadows into the cockpit.
void ZAV_InteriorReferences::SetBodyShadows(ShadowCastingMode mode)
{
    const CarStatus_ActionPhase* car = carStatusActionPhase.get();
    if (!car) return;
    SetShadows(car->references.body, mode);
    SetShadows(car->references.details, mode);
    for (const Ref<CarExtraMesh>& extra : car->references.defaultExtraMeshes) {
        if (const CarExtraMesh* mesh = extra.get()) {
            SetShadows(mesh->extraBodyMeshes, mode);
            SetShadows(mesh->extraDetailsMeshes, mode);
        }
    }
}
