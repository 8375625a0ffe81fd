/*
 * Steers a HUD arrow from a world position seen in a camera's own space. OnEnable fetches the run,
 * the camera and the present target, then listens for target changes. OnCurrentRadarChanged swaps
 * the target or hides the arrow, and Update eases the rotation with whatever references are set.
 */
#include "actionphase/hud/UIRadarArrow.h"

#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/ZAV_FindCamera.h"
#include "platform/camera.h"
#include "platform/engine.h"

void UIRadarArrow::OnEnable()
{
    if (!radarIngameManager) radarIngameManager = dynamic_cast<RadarInGameManager*>(ChallengeInGameManager::instance());
    if (ActionPhaseLogic::instance()) {
        ZAV_FindCamera* cameras = ZAV_FindCamera::instance();
        Camera* camera = cameras ? cameras->GetCamera() : nullptr;
        zavCam = camera ? Ref<GameObject>(camera->gameObject()) : Ref<GameObject>();
    }
    RadarInGameManager* run = radarIngameManager.get();
    if (!run) return;
    RadarTrigger* trap = run->GetCurentRadar();
    currentRadar = trap ? Ref<GameObject>(trap->gameObject()) : Ref<GameObject>();
    // Removing before adding keeps a single subscription.
    run->CurrentRadarChanged.Remove(this, &UIRadarArrow::OnCurrentRadarChanged);
    run->CurrentRadarChanged.Add(this, &UIRadarArrow::OnCurrentRadarChanged);
}

void UIRadarArrow::OnDisable()
{
    if (RadarInGameManager* run = radarIngameManager.get())
        run->CurrentRadarChanged.Remove(this, &UIRadarArrow::OnCurrentRadarChanged);
}

void UIRadarArrow::OnCurrentRadarChanged(Transform* target)
{
    // Deactivating also runs OnDisable, which unsubscribes, so a later target change cannot bring
    // the arrow back. Something else has to activate it.
    if (!target) {
        gameObject().SetActive(false);
        return;
    }
    currentRadar = target->gameObject();
}

void UIRadarArrow::Update()
{
    const GameObject* target = currentRadar.get();
    const GameObject* camera = zavCam.get();
    if (!target || !camera) return;
    const Vector3 direction =
        camera->transform().InverseTransformDirection(target->transform().position() - camera->transform().position());
    // A zero vector gives LookRotation no direction to work with.
    if (direction.sqrMagnitude() == 0.0f) return;
    // Negated, so the arrow's local backward axis is the one that points at the target.
    const Quaternion aim = Quaternion::LookRotation(-direction, Vector3::up());
    // A 0.02 s frame covers 0.2 of the remaining turn; from 0.1 s upwards the clamp makes it the
    // whole turn.
    float step = kTurnRate * engine().time().deltaTime();
    step = step < 0.0f ? 0.0f : step > 1.0f ? 1.0f : step;
    transform().SetRotation(Quaternion::Lerp(transform().rotation(), aim, step));
}
