/*
 * Keeps the play state of a source's main voice and its one-shots, and mirrors it to the audio
 * device. The positions held here are a model advanced by Step, and they decide when a voice ends,
 * even on a device that outputs nothing. Control calls start or end device voices at once, while
 * pauses and changes of volume, pitch or pan reach running voices at the next Step.
 */
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio.h"

namespace {
constexpr float kMinPitch = -3.0f;
constexpr float kMaxPitch = 3.0f;
}  // namespace

// Voices exist only where the app added an audio system, and the system lasts as long as the engine.
AudioBackend& AudioSource::device() const
{
    AudioSystem* system = Audio(engine());
    assert(system && "a voice without an audio system");
    return system->backend();
}

void AudioSource::SetClip(AudioClipPtr value)
{
    // Setting the clip already in use leaves it playing. Another clip ends the main voice without
    // starting a new one, and one-shots play on.
    if (value == currentClip) return;
    if (main) {
        EndVoice(*main);
        main.reset();
    }
    startTime = 0.0;
    currentClip = std::move(value);
}

void AudioSource::SetVolume(float value)
{
    // NaN is caught first because std::clamp would pass it through: its comparisons with NaN are
    // all false.
    level = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value)
{
    speed = std::isnan(value) ? 1.0f : std::clamp(value, kMinPitch, kMaxPitch);
}

void AudioSource::SetSpatialBlend(float value)
{
    blend = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// ---- control ----

void AudioSource::Play()
{
    if (!isActiveAndEnabled()) {
        engine().log().Warning("Can not play a disabled audio source", "Audio");
        return;
    }
    if (!currentClip || !Audio(engine())) return;
    // The device voice has to end before the Voice is overwritten, as its id is the only handle to
    // it.
    if (main) EndVoice(*main);
    main = Voice{currentClip, std::clamp(startTime, 0.0, static_cast<double>(currentClip->length())), 1.0f, {}};
    paused = false;
    scheduledEnd.reset();
    StartVoice(*main, loop);
}

void AudioSource::Stop()
{
    if (main) EndVoice(*main);
    main.reset();
    for (Voice& voice : oneShots) EndVoice(voice);
    oneShots.clear();
    startTime = 0.0;
    paused = false;
    scheduledEnd.reset();
}

void AudioSource::Pause()
{
    paused = true;
}

void AudioSource::UnPause()
{
    paused = false;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale)
{
    if (!isActiveAndEnabled()) {
        engine().log().Warning("Can not play a disabled audio source", "Audio");
        return;
    }
    // A negative or NaN scale becomes 0, since std::max returns its first argument when the
    // comparison fails. There is no upper limit, so a scale of 2 doubles the level.
    if (!oneShot) {
        engine().log().Warning("PlayOneShot was called with a null AudioClip", "Audio");
        return;
    }
    if (!Audio(engine())) return;
    Voice& voice = oneShots.emplace_back(Voice{std::move(oneShot), 0.0, std::max(0.0f, volumeScale), {}});
    StartVoice(voice, false);
}

bool AudioSource::isPlaying() const
{
    // Follows the source's own pause only. While Step holds everything through allPaused, this
    // still gives true.
    return !paused && (main || !oneShots.empty());
}

float AudioSource::time() const
{
    return static_cast<float>(main ? main->position : startTime);
}

void AudioSource::SetTime(float seconds)
{
    // Without a clip the length is 0, so any requested time becomes 0.
    const double length = currentClip ? currentClip->length() : 0.0;
    const double at = std::clamp(std::isnan(seconds) ? 0.0 : static_cast<double>(seconds), 0.0, length);
    if (!main) {
        startTime = at;
        return;
    }
    // A running voice is moved by ending it and starting another at the new position, because
    // Start is where the device is given an offset.
    main->position = at;
    EndVoice(*main);
    StartVoice(*main, loop);
}

// ---- what is heard ----

float AudioSource::Attenuation(const Transform* listener) const
{
    if (!listener || blend <= 0.0f) return 1.0f;
    const float nearest = std::max(minDistance, 1e-4f);
    const float farthest = std::max(nearest, maxDistance);
    const float distance = (transform().position() - listener->position()).magnitude();
    // Logarithmic roll-off: full level up to the minimum distance, then falling as 1/distance, and no further
    // beyond the maximum distance.
    return nearest / std::clamp(distance, nearest, farthest);
}

float AudioSource::Pan(const Transform* listener) const
{
    if (!listener || blend <= 0.0f) return 0.0f;
    const Vector3 toSource = (transform().position() - listener->position()).normalized();
    return std::clamp(Vector3::Dot(toSource, listener->right()), -1.0f, 1.0f) * blend;
}

float AudioSource::EffectiveVolume() const
{
    const AudioSystem* system = Audio(engine());
    const AudioListener* listener = system ? system->activeListener() : nullptr;
    // The blend fades between no distance effect and the full one. With minDistance 1, distance 4
    // and blend 0.5, attenuation is 0.25 and the gain is 1 + (0.25 - 1) * 0.5 = 0.625.
    const float distanceGain = 1.0f + (Attenuation(listener ? &listener->transform() : nullptr) - 1.0f) * blend;
    const float mixerGain = group ? group->EffectiveGain() : 1.0f;
    const float listenerGain = system ? system->listenerVolume() : 1.0f;
    return (mute ? 0.0f : level) * mixerGain * listenerGain * distanceGain;
}

float AudioSource::EffectivePitch() const
{
    // A negative speed counts as 0 here: the voice keeps its position and does not reach its end.
    return std::max(0.0f, speed) * (group ? group->EffectivePitch() : 1.0f);
}

VoiceSettings AudioSource::Settings(const Voice& voice, bool loops) const
{
    // Needs an audio system, which Play and PlayOneShot check for before they start a voice.
    const AudioListener* listener = Audio(engine())->activeListener();
    VoiceSettings settings;
    settings.volume = EffectiveVolume() * voice.volumeScale;
    settings.pitch = EffectivePitch();
    settings.pan = Pan(listener ? &listener->transform() : nullptr);
    settings.loop = loops;
    return settings;
}

// ---- voices ----

void AudioSource::StartVoice(Voice& voice, bool loops)
{
    voice.id = device().Start(voice.clip->data(), Settings(voice, loops), voice.position);
    // A voice started while the device side is held must be held too, since Step sends a pause
    // only when the state changes. After Pause, a Step and Play, the new voice starts held and the
    // next Step resumes it.
    if (devicePaused) device().SetPaused(voice.id, true);
}

void AudioSource::EndVoice(Voice& voice)
{
    if (voice.id) device().Stop(voice.id);
    // Clearing the id makes a second call do nothing.
    voice.id = {};
}

bool AudioSource::Advance(Voice& voice, double seconds, bool loops)
{
    const double length = voice.clip->length();
    // An empty clip ends even when looping, which also keeps fmod from dividing by zero.
    if (length <= 0.0) return false;
    voice.position += seconds * EffectivePitch();
    if (voice.position < length) return true;
    if (!loops) return false;
    // Keeps the overshoot so loops stay in time: with length 2.0, position 1.9 and a step of 0.25,
    // 2.15 wraps to 0.15.
    voice.position = std::fmod(voice.position, length);
    return true;
}

void AudioSource::Step(float seconds, double dspTime, bool allPaused)
{
    // Checked ahead of the pause, so a scheduled end also takes effect on a held source. One-shots
    // are not affected.
    if (main && scheduledEnd && dspTime >= *scheduledEnd) {
        EndVoice(*main);
        main.reset();
        startTime = 0.0;
        scheduledEnd.reset();
    }
    const bool holding = paused || allPaused;
    if (holding != devicePaused) {
        devicePaused = holding;
        if (main && main->id) device().SetPaused(main->id, holding);
        for (Voice& voice : oneShots) {
            if (voice.id) device().SetPaused(voice.id, holding);
        }
    }
    // Positions stand still while held, so no voice runs out during a pause.
    if (holding) return;
    if (main && !Advance(*main, seconds, loop)) {
        EndVoice(*main);
        main.reset();
        startTime = 0.0;
    }
    for (auto it = oneShots.begin(); it != oneShots.end();) {
        if (Advance(*it, seconds, false)) {
            ++it;
            continue;
        }
        EndVoice(*it);
        it = oneShots.erase(it);
    }
    // Volume, pitch and pan only matter to a device that sounds; the null device keeps its voices' lengths only.
    if (!device().playsSamples()) return;
    if (main && main->id) device().Apply(main->id, Settings(*main, loop));
    for (Voice& voice : oneShots) {
        if (voice.id) device().Apply(voice.id, Settings(voice, false));
    }
}

void AudioSource::OnEnable()
{
    if (AudioSystem* system = Audio(engine())) system->Register(*this);
    // Runs at every enable, not just the first, and OnDisable has stopped all voices by then, so
    // the clip starts from the beginning.
    if (playOnAwake && currentClip) Play();
}

void AudioSource::OnDisable()
{
    Stop();
}
