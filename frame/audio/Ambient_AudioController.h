// Ambience by zone: a clip of the zone's entry, chosen at random, played once; when it has played and fadeTime
// more seconds of game time have passed, the next one is chosen. Pauses hold the timers.
#pragma once

#include <vector>

#include "frame/audio/AudioClipTables.h"
#include "frame/audio/ZAVAudioController.h"

class Ambient_AudioController : public ZAVAudioController {
public:
    std::vector<Ambient_Data> ambientZoneArray;
    float fadeTime = 0.0f;
    AMBIENT_ZONE currentAmbientZone = AMBIENT_ZONE::none;
    bool paused = false;
    float startClipTime = 0.0f;
    float clipTimeLength = 0.0f;
    float pauseClipTime = 0.0f;
    AudioClipPtr selectedClip;

    void PlayAmbient(AMBIENT_ZONE ambientZone);
    void StopAmbient();
    void PauseAmbient(bool pause);
    void SelectNewRandomTrack();
    void ResetTimers();

protected:
    void Update() override;
    void OnDisable() override;

private:
    float Now() const;
};
