/*
 * Builds a looping tween sequence that switches lamps on and off, and ties its playback to the
 * car. OnEnable rebuilds it each time; under a CarStatus_ActionPhase it then follows
 * FrontLightsChanged, after checking whether the front lights are already active. OnDisable
 * unsubscribes and kills a playing sequence, while a paused one is left for the next Build to
 * kill.
 */
#include "vehicle/visuals/PoliceLights.h"

#include "platform/game_object.h"
#include "platform/tween.h"
#include "vehicle/car/CarStatus_ActionPhase.h"

namespace {

void SetLamp(const Ref<Renderer>& lamp, bool on)
{
    if (Renderer* renderer = lamp.get()) renderer->SetEnabled(on);
}

}   // namespace

void PoliceLights::SwitchAllOff()
{
    for (const LightStep& step : lightSteps) SetLamp(step.light, false);
}

void PoliceLights::Build()
{
    SwitchAllOff();
    if (lightSeq.IsActive()) lightSeq.Kill();
    lightSeq = Tweens(engine()).CreateSequence();
    for (const LightStep& step : lightSteps) {
        const Ref<Renderer> lamp = step.light;
        // The lamp is captured by value, as the callbacks run after the loop's step reference has
        // ended.
        lightSeq.AppendCallback([lamp] { SetLamp(lamp, true); });
        lightSeq.AppendInterval(step.time);
        lightSeq.AppendCallback([lamp] { SetLamp(lamp, false); });
    }
    lightSeq.SetId("LightSeq").SetLoops(-1).SetAutoKill(true).SetRecyclable(true);
}

void PoliceLights::OnEnable()
{
    Build();
    carStatus = GetComponentInParent<CarStatus>();
    auto* driven = dynamic_cast<CarStatus_ActionPhase*>(carStatus.get());
    if (!driven) {
        lightSeq.Play();
        return;
    }
    driven->FrontLightsChanged.Add(this, &PoliceLights::FrontLightsChanged);
    const GameObject* lights = driven->frontLights.get();
    if (lights && lights->activeInHierarchy()) lightSeq.Play();
}

void PoliceLights::OnDisable()
{
    if (auto* driven = dynamic_cast<CarStatus_ActionPhase*>(carStatus.get())) {
        driven->FrontLightsChanged.Remove(this, &PoliceLights::FrontLightsChanged);
    }
    if (lightSeq.IsPlaying()) lightSeq.Kill();
}

void PoliceLights::FrontLightsChanged(bool on)
{
    if (!lightSeq.IsActive()) return;
    if (on) {
        lightSeq.Play();
        return;
    }
    lightSeq.Pause();
    // Pausing can stop between a lamp's two callbacks, which would leave it lit.
    SwitchAllOff();
}
