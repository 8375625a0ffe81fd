/*
 * Plays clips on a shared pool in two ways: one-shots are layered on the first source, while
 * looping and positioned clips each take an idle source. A source is reserved by nothing but its
 * playing state, so it can be taken again as soon as it stops. Pool order decides which source is
 * picked.
 */
#include "frame/audio/ZAVAudioController.h"

#include "platform/transform.h"

AudioSource* ZAVAudioController::FirstSource() const
{
    for (const Ref<AudioSource>& source : AudioPlayers) {
        if (source) return source.get();
    }
    return nullptr;
}

AudioSource* ZAVAudioController::FirstIdleSource() const
{
    for (const Ref<AudioSource>& source : AudioPlayers) {
        if (source && !source->isPlaying()) return source.get();
    }
    return nullptr;
}

void ZAVAudioController::PlayAudioClip(const AudioClipPtr& clip)
{
    AudioSource* source = FirstSource();
    if (!source || !clip) return;
    // This is the level of the whole source, so it also applies to what the source is already
    // playing.
    source->SetVolume(1.0f);
    source->PlayOneShot(clip);
}

void ZAVAudioController::PlayAudioClipLoop(const AudioClipPtr& clip)
{
    AudioSource* source = FirstIdleSource();
    if (!source || !clip) return;
    source->SetClip(clip);
    // Set on each use because a source keeps the flag from its previous clip.
    source->loop = true;
    source->SetVolume(1.0f);
    source->Play();
}

void ZAVAudioController::PlayAudioClip(const AudioClipPtr& clip, Vector3 position, bool loop)
{
    AudioSource* source = FirstIdleSource();
    if (!source || !clip) return;
    source->loop = loop;
    source->SetClip(clip);
    source->SetVolume(1.0f);
    source->transform().SetPosition(position);
    source->Play();
}

void ZAVAudioController::PlayAudioClip_Exclusive(const AudioClipPtr& clip, Vector3 position, bool loop)
{
    // Stopping comes before the search for an idle source, so the freed one can be reused: if
    // source 0 plays the clip and the others are busy, the clip restarts on source 0.
    for (const Ref<AudioSource>& source : AudioPlayers) {
        if (!source || source->clip() != clip || !source->isPlaying()) continue;
        source->Stop();
        break;
    }
    PlayAudioClip(clip, position, loop);
}

void ZAVAudioController::StopAllTracks()
{
    for (const Ref<AudioSource>& source : AudioPlayers) {
        if (source) source->Stop();
    }
}

void ZAVAudioController::PauseAllTracks(bool pause)
{
    for (const Ref<AudioSource>& source : AudioPlayers) {
        if (!source) continue;
        if (pause) source->Pause();
        else source->UnPause();
    }
}
