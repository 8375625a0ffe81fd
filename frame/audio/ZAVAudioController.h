// The base of the five channel controllers: a fixed pool of audio sources (made with the controller, never at
// run time) and the ways of playing a clip on it. Every operation skips empty pool entries.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/math.h"

class ZAVAudioController : public Component {
public:
    bool soundEnabled = true;
    std::vector<Ref<AudioSource>> AudioPlayers;

    virtual void RefreshVolumeConfiguration() {}

    // On the first source of the pool, playing or not: the clip once, over whatever that source plays.
    void PlayAudioClip(const AudioClipPtr& clip);
    // On the first idle source: the clip looping; nothing when every source is busy.
    void PlayAudioClipLoop(const AudioClipPtr& clip);
    // On the first idle source, moved to position; nothing when every source is busy.
    void PlayAudioClip(const AudioClipPtr& clip, Vector3 position, bool loop);
    // Stops the first source playing the same clip first.
    void PlayAudioClip_Exclusive(const AudioClipPtr& clip, Vector3 position, bool loop);
    void StopAllTracks();
    void PauseAllTracks(bool pause);

protected:
    AudioSource* FirstSource() const;
    AudioSource* FirstIdleSource() const;
};
