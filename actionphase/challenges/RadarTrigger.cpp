/*
 * Turns the entry of a player's car into an event carrying its speed, followed by a flash and a
 * sound. The trap does not know whether it is the armed one: ToggleRadar only switches the objects
 * of its group, and whether a pass counts depends on who listens to RadarTriggered.
 */
#include "actionphase/challenges/RadarTrigger.h"

#include <cmath>

#include "actionphase/challenges/ChallengeTriggerVolume.h"
#include "frame/audio/GameplayFX_AudioEvent.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "ui/animation/ZAV_Fade.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {
constexpr float kFlashBackSeconds = 0.2f;
}

void RadarTrigger::Start()
{
    playerLayer = ChallengeTriggerVolume::SetUp(*this);
    // A sound assigned beforehand wins over the component on this object.
    if (!audioFX) audioFX = GetComponent<GameplayFX_AudioEvent>();
}

void RadarTrigger::ToggleRadar(bool state)
{
    for (const Ref<GameObject>& object : toggleGroup)
        if (GameObject* shown = object.get()) shown->SetActive(state);
}

void RadarTrigger::OnTriggerEnter(Collider& other)
{
    if (!ChallengeTriggerVolume::IsPlayer(other, playerLayer)) return;
    ZAV_CarInput* car = other.GetComponentInParent<ZAV_CarInput>();
    // Reversing counts like driving forward: -20 is reported as 20. Without a car input the event
    // is still raised, with speed 0.
    const float speed = car ? std::fabs(car->Get_CurrentSpeed()) : 0.0f;
    RadarTriggered.Raise(this, speed);
    // The zero-length fade turns the screen white at once; the second one then clears it over
    // kFlashBackSeconds.
    ZAV_Fade::Start(Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f);
    ZAV_Fade::Start(Color(0.0f, 0.0f, 0.0f, 0.0f), kFlashBackSeconds);
    if (GameplayFX_AudioEvent* sound = audioFX.get()) sound->ReproduceGameplayFXSoundEffect();
}
