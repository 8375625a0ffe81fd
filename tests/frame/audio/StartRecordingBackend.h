// A null audio device that also notes, by their samples, the sounds it is asked to start.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"

class StartRecordingBackend final : public AudioBackend {
public:
    // The vector is held by reference, so the caller must keep it alive for as long as the backend
    // can be asked to start sounds.
    explicit StartRecordingBackend(std::vector<const std::vector<float>*>& starts) : log(starts) {}
    VoiceId Start(const SoundData& sound, const VoiceSettings& settings, double offset) override
    {
        // The raw pointer identifies the shared sample buffer without owning it. It is noted
        // before the call is passed on, so the log follows the order of the requests, whatever the
        // inner device returns.
        log.push_back(sound.samples.get());
        return inner->Start(sound, settings, offset);
    }
    void Apply(VoiceId voice, const VoiceSettings& settings) override { inner->Apply(voice, settings); }
    void SetPaused(VoiceId voice, bool paused) override { inner->SetPaused(voice, paused); }
    void Stop(VoiceId voice) override { inner->Stop(voice); }
    int VoiceCount() const override { return inner->VoiceCount(); }

private:
    std::unique_ptr<AudioBackend> inner = MakeNullAudioBackend();
    std::vector<const std::vector<float>*>& log;
};
