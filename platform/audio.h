// platform/audio.h: sound as game code sees it: clips, sources on game objects, the listener and the mixer
// (platform/audio_mixer.h). Everything game code can observe (play state, playback time, levels) lives in this
// model and moves with the engine's frame, in unscaled time; the device under it only renders. The device is
// chosen once by the app: the null backend (tests, the dedicated server, --headless), which keeps the model
// exact and outputs nothing, the SDL device, or a WAV capture; the last two mix in software
// (platform/audio_mixing.h). No SDL include here.
//
// Playback: a playing voice moves on by the frame's unscaled delta times its pitch (the source's pitch times
// the pitches of its mixer group and the groups above it) and ends at the clip's end unless it loops. While
// the application is paused no frame runs, so nothing moves on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/asset.h"
#include "platform/audio_mixer.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/source_location.h"

// The sound behind a clip: interleaved samples in -1..1, or none for a clip known only by its length (a
// server's or a test's).
struct SoundData {
    int frequency = 44100;
    int channels = 1;
    std::int64_t frames = 0;   // samples per channel
    std::shared_ptr<const std::vector<float>> samples;
};

// A clip is a shared resource: it goes into the resource table and into asset packs by its name.
class AudioClip : public Asset {
public:
    // Lengths below 0 count as 0; channels and frequency below 1 count as 1.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::int64_t lengthSamples, int channels,
                                                   int frequency);
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                        int channels, int frequency);
    // Sound as a reader decoded it; frames beyond the samples held are dropped.
    static std::shared_ptr<const AudioClip> FromSound(std::string name, SoundData sound);

    float length() const;   // seconds
    std::int64_t samples() const { return sound.frames; }
    int channels() const { return sound.channels; }
    int frequency() const { return sound.frequency; }
    const SoundData& data() const { return sound; }

private:
    AudioClip(std::string name, SoundData data) : Asset(std::move(name)), sound(std::move(data)) {}
    SoundData sound;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// ---- the device seam ----

struct VoiceId {
    std::uint32_t slot = 0;   // slot 0 is "none"; a stale id is ignored
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

// What the device plays a voice with, already mixed down by the model: volume is the final linear gain
// (source, mute, mixer groups, listener, distance), pitch the final playback-speed ratio, pan -1 (left) .. 1.
struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool loop = false;
};

class AudioBackend {   // what a device must do, and nothing it may decide
public:
    virtual ~AudioBackend() = default;
    // Starts the sound offsetSeconds into it; the empty id when the device cannot take another voice.
    virtual VoiceId Start(const SoundData& sound, const VoiceSettings& settings, double offsetSeconds) = 0;
    // New settings for a playing voice.
    virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
    // Holds or resumes a voice where it stands.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Ends a voice; its id goes stale.
    virtual void Stop(VoiceId voice) = 0;
    // Voices started and not yet stopped.
    virtual int VoiceCount() const = 0;
    // The frame's voice changes are complete; unscaledSeconds is the frame's length. A device publishes the
    // changes to its audio thread here, a capture renders that much sound.
    virtual void EndFrame(float unscaledSeconds) { (void)unscaledSeconds; }
    // Seconds of sound the device has played, which the DSP clock follows; none when it keeps no clock (the
    // DSP clock is then real time).
    virtual std::optional<double> playedSeconds() const { return std::nullopt; }
    // Whether the device reads the samples of what it plays; one that plays nothing needs only the lengths.
    virtual bool playsSamples() const { return true; }
};

std::unique_ptr<AudioBackend> MakeNullAudioBackend();
// The sound card through SDL: 48 kHz stereo float in 512-frame buffers. Null, with SDL's reason, when no device
// opens.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string& whyNot);
// Writes the mix to a 16-bit stereo PCM WAV file at 48 kHz instead of playing it, frame by frame in game time:
// each frame adds its length of sound. The header is brought up to date every second of sound and when the
// backend goes away, so a run that is killed still leaves a readable file. Null, with the reason, when the file
// cannot be created; a later write error is one error line on log, and the capture ends there.
std::unique_ptr<AudioBackend> MakeWavCaptureBackend(const std::string& path, Logger& log, std::string& whyNot);

// ---- components ----

class AudioSource : public Component {
public:
    AudioClipPtr clip() const { return currentClip; }
    void SetClip(AudioClipPtr value);   // stops the clip playing, as a new clip starts from its beginning
    float volume() const { return level; }
    void SetVolume(float value);        // 0..1
    float pitch() const { return speed; }
    void SetPitch(float value);         // -3..3; below 0 the voice stands still
    float spatialBlend() const { return blend; }
    void SetSpatialBlend(float value);  // 0 = 2D .. 1 = fully 3D
    AudioMixerGroupPtr outputAudioMixerGroup() const { return group; }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr value) { group = std::move(value); }

    bool loop = false;
    bool mute = false;   // plays on, unheard
    bool playOnAwake = true;
    float dopplerLevel = 1.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // Starts the clip from `time` (0 unless set while stopped); a disabled source refuses with a warning.
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    void Pause();     // the clip and the one-shots hold where they are
    void UnPause();
    // Plays a clip once alongside whatever the source plays; the source's settings apply, volume scaled.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    // Stops the clip when the DSP clock reaches dspTime.
    void SetScheduledEndTime(double dspTime) { scheduledEnd = dspTime; }

    // Playing and not paused: the clip or any one-shot.
    bool isPlaying() const;
    // Seconds into the clip; 0 when stopped. Setting it while playing jumps there (clamped to the clip).
    float time() const;
    void SetTime(float seconds);

    // The final gain and pitch the device gets: for tests and for anyone who must know what is heard.
    float EffectiveVolume() const;
    float EffectivePitch() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct Voice {
        AudioClipPtr clip;
        double position = 0.0;
        float volumeScale = 1.0f;
        VoiceId id;
    };
    void Step(float seconds, double dspTime, bool allPaused);
    bool Advance(Voice& voice, double seconds, bool loops);   // false once the voice has ended
    VoiceSettings Settings(const Voice& voice, bool loops) const;
    float Attenuation(const Transform* listener) const;
    float Pan(const Transform* listener) const;
    void StartVoice(Voice& voice, bool loops);
    void EndVoice(Voice& voice);
    AudioBackend& device() const;

    AudioClipPtr currentClip;
    AudioMixerGroupPtr group;
    float level = 1.0f;
    float speed = 1.0f;
    float blend = 0.0f;
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
    double startTime = 0.0;   // where the next Play starts
    std::optional<double> scheduledEnd;
    bool paused = false;
    bool devicePaused = false;   // what the device was last told
};

// The ears of the scene; the last one enabled is the active one.
class AudioListener : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

// ---- the audio system of one engine ----

class AudioSystem final : public EngineSystem {
public:
    // The device is required: the app chooses it (null or SDL) and no one else.
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& backend() { return *device; }
    // A mixer whose snapshot transitions move with this engine's frames.
    std::shared_ptr<AudioMixer> CreateMixer(std::string name);

    // The master gain over every source (0..1) and the global pause of every source.
    float listenerVolume() const { return masterGain; }
    void SetListenerVolume(float value);
    bool listenerPaused() const { return allPaused; }
    void SetListenerPaused(bool value) { allPaused = value; }
    AudioListener* activeListener() const;

    void OnAfterLateUpdate() override;

    // Engine-internal: sources and listeners come and go with their components.
    void Register(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(const AudioListener& listener);

private:
    Engine& host;
    std::unique_ptr<AudioBackend> device;
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioListener>> listeners;   // newest last
    std::vector<std::weak_ptr<AudioMixer>> mixers;
    float masterGain = 1.0f;
    bool allPaused = false;
};

// The audio system of this engine, or null when the app added none (then sources stay silent and still).
AudioSystem* Audio(const Engine& engine);
// Adds the audio system with the device the app chose (enabled sources and listeners join it); the app calls it
// once at start-up. A second call returns the first system, its device dropped with an error naming the caller.
AudioSystem& AddAudio(Engine& engine, std::unique_ptr<AudioBackend> device,
                      SourceLocation caller = SourceLocation::current());
