/*
 * Plays one music zone at a time. A zone switch stops the pool and requests the zone's clips; the
 * load callback plays each clip and sets the timers that Update polls to decide when to select
 * again. A failed load only sets reselectDue, which Update acts on in a later frame.
 */
#include "frame/audio/Music_AudioController.h"

#include "platform/engine.h"

float Music_AudioController::Now() const
{
    return static_cast<float>(engine().time().time());
}

void Music_AudioController::Start()
{
    for (const Ref<AudioSource>& source : AudioPlayers) {
        if (source && source->isPlaying()) source->SetVolume(1.0f);
    }
}

void Music_AudioController::Update()
{
    if (reselectDue) {
        // Cleared and counted before selecting, because the load callback can run inside that
        // call, where it reads reselects and may set the flag again.
        reselectDue = false;
        ++reselects;
        SelectNewRandomTrack();
        return;
    }
    if (!soundEnabled || paused || !(clipTimeLength > 0.0f)) return;
    // With startClipTime 10, a 120 s clip and fadeTime 3, the next selection comes once Now()
    // passes 133.
    if (Now() - startClipTime > clipTimeLength + fadeTime) SelectNewRandomTrack();
}

void Music_AudioController::OnDisable()
{
    StopMusic();
}

void Music_AudioController::PlayMusic(MUSIC_ZONE musicZone)
{
    if (musicZone == currentMusicZone) return;
    soundEnabled = false;
    StopAllTracks();
    ResetTimers();
    currentMusicZone = musicZone;
    reselects = 0;
    reselectDue = false;
    if (musicZone == MUSIC_ZONE::none) return;
    soundEnabled = true;
    SelectNewRandomTrack();
}

void Music_AudioController::StopMusic()
{
    soundEnabled = false;
    StopAllTracks();
    ResetTimers();
    // Update tests this flag before soundEnabled, so a reselection left pending would start music
    // again after the stop.
    reselectDue = false;
}

void Music_AudioController::PauseMusic(bool pause)
{
    if (pause == paused) return;
    paused = pause;
    // Resuming shifts the start by the length of the pause: started at 10, paused at 40 and
    // resumed at 100 gives 70, so 30 s still count as played.
    if (pause) pauseClipTime = Now();
    else startClipTime += Now() - pauseClipTime;
    PauseAllTracks(pause);
}

void Music_AudioController::ResetTimers()
{
    startClipTime = 0.0f;
    clipTimeLength = 0.0f;
    pauseClipTime = 0.0f;
}

// The next-track test waits for the new clip: a pack that answers later must not be asked again every frame.
void Music_AudioController::SelectNewRandomTrack()
{
    clipTimeLength = 0.0f;
    for (Music_Data& entry : musicZoneArray) {
        if (entry.music_Zone != currentMusicZone || entry.bundleClips.empty()) continue;
        selectedMusicData = &entry;
        entry.bundleClips.front().LoadAsset([this](const std::shared_ptr<Asset>& clip) { OnClipLoaded(clip); }, false);
    }
}

void Music_AudioController::OnClipLoaded(const std::shared_ptr<Asset>& obj)
{
    AudioClipPtr clip = std::dynamic_pointer_cast<const AudioClip>(obj);
    if (!clip) {
        engine().log().Error("Music: OnClipLoaded FAILED", "Audio");
        // With a limit of 3, a zone's only entry that keeps failing is requested four times: the
        // first try and three reselections.
        if (reselects < kMaxReselects && soundEnabled) reselectDue = true;
        return;
    }
    selectedClip = clip;
    clipTimeLength = clip->length();
    startClipTime = Now();
    PlayAudioClip(clip, 1.0f);
}

void Music_AudioController::PlayAudioClip(const AudioClipPtr& clip, float multiplier)
{
    AudioSource* source = FirstIdleSource();
    if (!source || !clip) return;
    source->loop = false;
    source->SetClip(clip);
    source->SetVolume(multiplier);
    source->Play();
}
