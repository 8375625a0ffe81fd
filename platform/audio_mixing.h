// platform/audio_mixing.h: the software mixer under both real audio outputs (the SDL device and the WAV
// capture). It renders 48 kHz stereo float: each voice resampled by its pitch with linear interpolation (clips
// of any rate, mono or stereo), looped or once, at the final gain the model gives it, panned with a
// constant-power law, and a limiter with a soft knee over the sum so the output never reaches full scale while
// its loud peaks keep their shape.
//
// Two halves: MixingBackend is the device seam on the main thread (voice ids, the 64-voice limit, keeping the
// samples of a playing voice alive); VoiceRenderer renders, on whatever thread pulls the sound, from the plain
// commands the main half sends it. The renderer never allocates and never locks, so an audio callback can run
// it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"

inline constexpr int kMixFrequency = 48000;
inline constexpr int kMixChannels = 2;
inline constexpr int kMaxMixVoices = 64;

// One change to one voice slot, plain data: it crosses to an audio thread by copy.
struct MixCommand {
    enum class Kind : std::uint8_t { Start, Apply, Pause, Resume, Stop };
    Kind kind = Kind::Apply;
    std::uint8_t slot = 0;          // 0 .. kMaxMixVoices - 1
    VoiceSettings settings;         // Start and Apply
    const float* samples = nullptr; // Start: interleaved; null for a sound known only by its length
    std::int64_t frames = 0;
    int channels = 1;
    int frequency = kMixFrequency;
    double offsetSeconds = 0.0;
};

class VoiceRenderer {
public:
    void Execute(const MixCommand& command);
    // Writes `frames` interleaved stereo frames to out, replacing what was there.
    void Render(float* out, int frames);
    // Voices still sounding (started, not stopped, not ended).
    int SoundingVoices() const;

private:
    struct Voice {
        const float* samples = nullptr;
        std::int64_t frames = 0;
        int channels = 1;
        double sourceStep = 1.0;   // source frames per output frame at pitch 1
        double position = 0.0;     // in source frames
        float pitch = 1.0f;
        float gainLeft = 0.0f;     // in force at the end of the last block
        float gainRight = 0.0f;
        float targetLeft = 0.0f;
        float targetRight = 0.0f;
        bool loop = false;
        bool paused = false;
        bool sounding = false;
    };
    static void SetTargets(Voice& voice, const VoiceSettings& settings);
    static void RenderVoice(Voice& voice, float* out, int frames);
    void Limit(float* out, int frames);

    std::array<Voice, kMaxMixVoices> voices{};
    float limiterGain = 1.0f;
};

// The main-thread half. As it is, it renders on the caller's thread (Render); a device that renders elsewhere
// overrides Send and Retire to hand commands and finished samples across.
class MixingBackend : public AudioBackend {
public:
    // Starts the voice in a free slot; when all are taken the quietest voice is dropped for it, or the new one
    // is refused (the empty id) when it is the quietest.
    VoiceId Start(const SoundData& sound, const VoiceSettings& settings, double offsetSeconds) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    int VoiceCount() const override;

    void Render(float* out, int frames) { renderer.Render(out, frames); }

protected:
    virtual void Send(const MixCommand& command) { renderer.Execute(command); }
    // The samples of a stopped voice; the renderer may still read them until the stop has reached it.
    virtual void Retire(std::shared_ptr<const std::vector<float>> samples) { (void)samples; }

    VoiceRenderer renderer;

private:
    struct Slot {
        std::uint32_t generation = 0;
        bool used = false;
        float volume = 0.0f;
        std::shared_ptr<const std::vector<float>> samples;
    };
    Slot* Find(VoiceId voice);
    int FreeOrQuietestSlot(float volume);
    void Release(int slot);

    std::array<Slot, kMaxMixVoices> slots{};
};
