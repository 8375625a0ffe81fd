/*
 * Prepares the projectors once in Start, then each frame derives the shadow's fade and width from
 * the car's tilt and roll. The projectors must be set up before UpdateProfiles, which returns
 * early without a ZAV_Projector; that check also covers a profile event that arrives before Start.
 * Update works only with a parent and not for a dummy, and either projector may be missing.
 */
#include "vehicle/visuals/ShadowProjector.h"

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "vehicle/visuals/ZAV_CarShadow.h"
#include "vehicle/visuals/ZAV_Projector.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/ActionPhaseModule.h"

namespace {

constexpr float kProjectorHeight = 0.5f;   // m above the car's origin

}   // namespace

float ShadowProjector::TiltFade(const Vector3& carForward)
{
    // A forward slope of 0.08 gives 1 and 0.54 gives 0.5; the formula expects a unit vector.
    return 1.0f - (Mathf::Abs(Vector3::Dot(carForward, Vector3::up())) - 0.08f) / 0.92f;
}

float ShadowProjector::RollStretch(const Vector3& carRight)
{
    const float w = Mathf::Clamp(1.0f - Mathf::Abs(Vector3::Dot(carRight, Vector3::up())), 0.35f, 1.0f);
    // A slope of 0.2 gives 0.8 and so 1, 0.3 stays 0.7, and 0.9 is raised to 0.35. The step at
    // 0.75 is smoothed by the Lerp in Update.
    return w > 0.75f ? 1.0f : w;
}

void ShadowProjector::OnEnable()
{
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &ShadowProjector::UpdateProfiles);
}

void ShadowProjector::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &ShadowProjector::UpdateProfiles);
}

void ShadowProjector::Start()
{
    SetUpProjectors();
    Transform* parent = transform().parent();
    _parent = parent ? &parent->gameObject() : nullptr;
    if (GameObject* car = _parent.get(); car && !IsDummyShadow) {
        if (!car->GetComponent<ZAV_CarShadow>()) car->AddComponent<ZAV_CarShadow>();
    }
    _Light_rtID = PropertyId("_Light_rt").id;
    UpdateProfiles();
}

void ShadowProjector::SetUpProjectors()
{
    projector = GetComponent<Projector>();
    zav_projector = GetComponent<ZAV_Projector>();
    const float z = transform().localPosition().z;
    transform().SetLocalPosition(Vector3(0.0f, kProjectorHeight, z));
    if (Projector* engineProjector = projector.get()) {
        if (const std::shared_ptr<Material>& shared = engineProjector->material()) {
            // The projector gets its own copy, so the per-frame SetFloat does not change the
            // shared material for other users.
            projMat = std::make_shared<Material>(*shared);
            if (projMat->name().find("(Instance)") == std::string::npos) projMat->SetName(projMat->name() + " (Instance)");
            engineProjector->SetMaterial(projMat);
        }
        engineProjector->SetNearClipPlane(0.0f);
        engineProjector->SetFarClipPlane(5.0f);
        maxAspectRatio = engineProjector->aspectRatio();
    }
    if (ZAV_Projector* own = zav_projector.get()) {
        own->near = 0.0f;
        own->far = 2.5f;
        // The full aspect must be read before Update starts to change it; the engine projector's
        // value wins when both exist.
        if (!projector) maxAspectRatio = own->aspect;
    }
}

void ShadowProjector::UpdateProfiles()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    const ActionPhaseModule* module = manager ? manager->GetModule<ActionPhaseModule>() : nullptr;
    ZAV_Projector* own = zav_projector.get();
    if (!module || !own) return;
    own->near = 0.0f;
    own->far = module->shadowProjDistance;
    shadowIntensity = module->shadowProjIntensity;
}

void ShadowProjector::Update()
{
    const GameObject* parent = _parent.get();
    if (IsDummyShadow || !parent) return;
    const Transform* car = &parent->transform();
    const float k = TiltFade(car->forward());
    if (projMat) projMat->SetFloat(_Light_rtID, k);
    ZAV_Projector* own = zav_projector.get();
    if (own) own->distance = k * shadowIntensity;
    const float targetAspect = RollStretch(car->right()) * maxAspectRatio;
    // At 0.02 s a frame closes 20% of the gap; from 0.1 s on the cap makes it land on the target
    // instead of overshooting.
    const float share = Mathf::Min(engine().time().deltaTime() * 10.0f, 1.0f);
    Projector* engineProjector = projector.get();
    if (engineProjector) {
        engineProjector->SetAspectRatio(Mathf::Lerp(engineProjector->aspectRatio(), targetAspect, share));
    }
    if (own) own->aspect = Mathf::Lerp(own->aspect, targetAspect, share);
    // Only the heading on the ground plane is used, so pitch and roll do not tilt the projection.
    const Vector3 heading = Vector3::ProjectOnPlane(car->forward(), Vector3::up());
    if (engineProjector) engineProjector->transform().SetRotation(Quaternion::LookRotation(Vector3::down(), heading));
    if (own) own->transform().SetRotation(Quaternion::LookRotation(Vector3::up(), heading));
}
