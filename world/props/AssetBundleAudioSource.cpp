/*
 * Swaps an audio source's mixer group once at start, and gives up without touching the source if
 * any link in the chain from proxy to mixer is absent.
 */
#include "world/props/AssetBundleAudioSource.h"

#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/audio.h"
#include "platform/audio_mixer.h"

void AssetBundleAudioSource::Start()
{
    AudioSource* source = GetComponent<AudioSource>();
    if (!source || !source->outputAudioMixerGroup()) return;
    ManagerAudio* audio = ZAVAudioProxy::Manager();
    AudioMixer* mixer = audio ? audio->masterAudioMixer.get() : nullptr;
    if (!mixer) return;
    const auto groups = mixer->FindMatchingGroups(mixerGroupName);
    // Several groups may match the path; the first one wins.
    if (!groups.empty()) source->SetOutputAudioMixerGroup(groups.front());
}
