/*
 * Repeats its object's gameplay sound from a routine started on enabling.
 */
#include "frame/audio/GamePlayElementDemo.h"

#include "platform/game_object.h"

namespace {
constexpr float kIntervalSeconds = 5.0f;
}  // namespace

void GamePlayElementDemo::OnEnable()
{
    // Looked up at each enabling; without the component the routine keeps waiting but plays
    // nothing.
    FX_AudioEvent = GetComponent<GameplayFX_AudioEvent>();
    StartRoutine(PlayEveryFiveSeconds());
}

Routine GamePlayElementDemo::PlayEveryFiveSeconds()
{
    for (;;) {
        co_await WaitForSeconds{kIntervalSeconds};
        if (FX_AudioEvent) FX_AudioEvent->ReproduceGameplayFXSoundEffect();
    }
}
