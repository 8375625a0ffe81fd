// Music by zone. A zone plays the first clip of each of its entries, loaded from the entry's asset pack; when
// a track has played and fadeTime more seconds of game time have passed, the next one is selected. Pauses
// hold the timers, so only played time counts.
//
// A clip its pack does not hold is selected again on a later frame, at most kMaxReselects times per zone
// start, each failure logged; then the zone stays silent until the next zone switch. (The pack answers inside
// the request, so selecting again inside the failure would recurse without end.)
#pragma once

#include <vector>

#include "frame/audio/AudioClipTables.h"
#include "frame/audio/ZAVAudioController.h"

class Music_AudioController : public ZAVAudioController {
public:
    static constexpr int kMaxReselects = 3;

    std::vector<Music_Data> musicZoneArray;
    float fadeTime = 0.0f;
    MUSIC_ZONE currentMusicZone = MUSIC_ZONE::none;
    bool paused = false;
    float startClipTime = 0.0f;
    float clipTimeLength = 0.0f;
    float pauseClipTime = 0.0f;
    AudioClipPtr selectedClip;
    Music_Data* selectedMusicData = nullptr;

    void PlayMusic(MUSIC_ZONE musicZone);
    void StopMusic();
    void PauseMusic(bool pause);
    void SelectNewRandomTrack();
    void ResetTimers();
    void OnClipLoaded(const std::shared_ptr<Asset>& obj);
    // On the first idle source: the clip once, at the multiplier as the source's volume.
    void PlayAudioClip(const AudioClipPtr& clip, float multiplier);
    using ZAVAudioController::PlayAudioClip;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    float Now() const;

    int reselects = 0;          // of this zone start
    bool reselectDue = false;
};
