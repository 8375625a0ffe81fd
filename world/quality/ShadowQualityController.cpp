/*
 * Switches the engine's shadow distance between two static values, the in-game one and the
 * profile's own. Enabling the component and each profile change select the in-game value, and
 * disabling it brings back the profile's. The static methods need no instance, but the in-game
 * value stays 0 until an Awake has filled it.
 */
#include "world/quality/ShadowQualityController.h"

#include <typeinfo>

#include "frame/GameHost.h"
#include "platform/rendering.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/ShadowModule.h"

namespace {

constexpr int kLastSdProfile = 1;

}  // namespace

void ShadowQualityController::ResetForNewRun()
{
    ingameShadowDistance = 0.0f;
    defaultShadowDistance = 0.0f;
}

// The amount is copied here only, so a later change to it has no effect until another Awake.
void ShadowQualityController::Awake()
{
    UpdateDefaultShadowDistance();
    ingameShadowDistance = amount;
}

void ShadowQualityController::OnEnable()
{
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &ShadowQualityController::OnProfileChanged);
    SetShadowQuality(true);
}

void ShadowQualityController::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &ShadowQualityController::OnProfileChanged);
    SetShadowQuality(false);
}

// The new profile's distance is read first, then the in-game one is applied, even if the profile's
// own was in force before.
void ShadowQualityController::OnProfileChanged()
{
    UpdateDefaultShadowDistance();
    SetShadowQuality(true);
}

// The setup's selection is not consulted here: the last module that is exactly a ShadowModule wins.
void ShadowQualityController::UpdateDefaultShadowDistance()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    const Profile* profile = manager ? manager->GetActualProfile() : nullptr;
    // Without a profile the last known default distance stays.
    if (!profile) return;
    for (const auto& module : profile->modules) {
        if (module && typeid(*module) == typeid(ShadowModule)) {
            defaultShadowDistance = static_cast<const ShadowModule&>(*module).shadowDistance;
        }
    }
}

void ShadowQualityController::SetShadowQuality(bool ingame)
{
    const PerformanceManager* manager = PerformanceManager::instance();
    // Indices 0 and 1 leave here, so the distance their shadow module set is untouched.
    if (!manager || manager->GetActualProfileIndex() <= kLastSdProfile) return;
    const Engine* engine = GameHost::TryEngine();
    RenderWorld* world = engine ? RenderWorld::Of(*engine) : nullptr;
    if (!world) return;
    const float target = ingame ? ingameShadowDistance : defaultShadowDistance;
    if (world->quality().shadowDistance != target) world->quality().shadowDistance = target;
}
