/*
 * Keeps the sphere collider's radius equal to the propSphereSize of the active ActionPhaseModule.
 * The radius is set on enabling and again at each profile change until the component is disabled.
 */
#include "vehicle/visuals/Car_PropSphereDetection.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/ActionPhaseModule.h"

// Prop spawners listen for this sphere on its own layer, apart from the car's collision layer.
void Car_PropSphereDetection::OnEnable()
{
    gameObject().SetLayer(kPropDetectionLayer);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &Car_PropSphereDetection::OnPerformanceProfileChanged);
    // The event reports later changes only, so the current profile is applied here.
    OnPerformanceProfileChanged();
}

void Car_PropSphereDetection::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &Car_PropSphereDetection::OnPerformanceProfileChanged);
}

void Car_PropSphereDetection::OnPerformanceProfileChanged()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    const ActionPhaseModule* module = manager ? manager->GetModule<ActionPhaseModule>() : nullptr;
    SphereCollider* sphere = GetComponent<SphereCollider>();
    // Without a module or a sphere, the radius stays as it is.
    if (module && sphere) sphere->SetRadius(module->propSphereSize);
}
