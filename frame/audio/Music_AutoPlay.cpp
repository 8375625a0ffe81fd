/*
 * Start launches a routine that waits 0.2 s and then calls ResumeMusic, if musicEvent is set.
 */
#include "frame/audio/Music_AutoPlay.h"

namespace {
constexpr float kDelaySeconds = 0.2f;
}  // namespace

void Music_AutoPlay::Start()
{
    StartRoutine(PlayLater());
}

Routine Music_AutoPlay::PlayLater()
{
    co_await WaitForSeconds{kDelaySeconds};
    if (musicEvent) musicEvent->ResumeMusic();
}
