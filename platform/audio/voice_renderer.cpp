#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio_mixing.h"

namespace {
// Two stages over the sum. A peak limiter brings a sum louder than full scale down to it at once, and its gain
// comes back with a time constant of about 50 ms; then a soft knee rounds whatever is above kKnee towards
// kCeiling (about -0.3 dBFS), so loud peaks keep their shape and nothing reaches full scale.
constexpr float kLimiterThreshold = 1.0f;
constexpr float kLimiterRelease = 0.99958f;   // per frame at 48 kHz
constexpr float kKnee = 0.7f;
constexpr float kCeiling = 0.97f;

float SoftKnee(float value)
{
    const float size = std::fabs(value);
    if (size <= kKnee) return value;
    const float room = kCeiling - kKnee;
    return std::copysign(kKnee + room * std::tanh((size - kKnee) / room), value);
}

float Finite(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

void VoiceRenderer::SetTargets(Voice& voice, const VoiceSettings& settings)
{
    // Constant power, scaled so that the centre plays each channel at the voice's own gain: a 2D sound is heard
    // at its level on both sides, and a sound moving across keeps its loudness.
    const float pan = std::clamp(Finite(settings.pan, 0.0f), -1.0f, 1.0f);
    const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float gain = std::max(0.0f, Finite(settings.volume, 0.0f));
    voice.targetLeft = gain * std::numbers::sqrt2_v<float> * std::cos(angle);
    voice.targetRight = gain * std::numbers::sqrt2_v<float> * std::sin(angle);
    voice.pitch = std::max(0.0f, Finite(settings.pitch, 1.0f));
    voice.loop = settings.loop;
}

void VoiceRenderer::Execute(const MixCommand& command)
{
    Voice& voice = voices[command.slot % kMaxMixVoices];
    switch (command.kind) {
    case MixCommand::Kind::Start: {
        voice = Voice{};
        voice.samples = command.samples;
        voice.frames = std::max<std::int64_t>(0, command.frames);
        voice.channels = std::clamp(command.channels, 1, 2);
        voice.sourceStep = static_cast<double>(std::max(1, command.frequency)) / kMixFrequency;
        SetTargets(voice, command.settings);
        voice.gainLeft = voice.targetLeft;
        voice.gainRight = voice.targetRight;
        voice.position = std::max(0.0, command.offsetSeconds) * std::max(1, command.frequency);
        if (voice.loop && voice.frames > 0) voice.position = std::fmod(voice.position, static_cast<double>(voice.frames));
        voice.sounding = voice.position < static_cast<double>(voice.frames);
        break;
    }
    case MixCommand::Kind::Apply:
        SetTargets(voice, command.settings);
        break;
    case MixCommand::Kind::Pause:
        voice.paused = true;
        break;
    case MixCommand::Kind::Resume:
        voice.paused = false;
        break;
    case MixCommand::Kind::Stop:
        voice = Voice{};
        break;
    }
}

int VoiceRenderer::SoundingVoices() const
{
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.sounding; }));
}

// The gains glide from the last block's to the new ones across the block, so a change once a frame does not
// click.
void VoiceRenderer::RenderVoice(Voice& voice, float* out, int frames)
{
    const double step = voice.sourceStep * voice.pitch;
    const double end = static_cast<double>(voice.frames);
    const std::int64_t last = voice.frames - 1;
    const float slopeLeft = (voice.targetLeft - voice.gainLeft) / static_cast<float>(frames);
    const float slopeRight = (voice.targetRight - voice.gainRight) / static_cast<float>(frames);
    float left = voice.gainLeft;
    float right = voice.gainRight;
    const float* samples = voice.samples;
    const bool stereo = voice.channels == 2;
    double position = voice.position;
    for (int i = 0; i < frames; ++i) {
        left += slopeLeft;
        right += slopeRight;
        const std::int64_t index = static_cast<std::int64_t>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        const std::int64_t next = index < last ? index + 1 : (voice.loop ? 0 : index);
        if (stereo) {
            const float l0 = samples[2 * index], l1 = samples[2 * next];
            const float r0 = samples[2 * index + 1], r1 = samples[2 * next + 1];
            out[2 * i] += (l0 + (l1 - l0) * fraction) * left;
            out[2 * i + 1] += (r0 + (r1 - r0) * fraction) * right;
        } else {
            const float s0 = samples[index], s1 = samples[next];
            const float value = s0 + (s1 - s0) * fraction;
            out[2 * i] += value * left;
            out[2 * i + 1] += value * right;
        }
        position += step;
        if (position < end) continue;
        if (!voice.loop) {
            voice.sounding = false;
            break;
        }
        position = std::fmod(position, end);
    }
    voice.position = position;
    voice.gainLeft = voice.targetLeft;
    voice.gainRight = voice.targetRight;
}

void VoiceRenderer::Limit(float* out, int frames)
{
    float gain = limiterGain;
    for (int i = 0; i < frames; ++i) {
        float& left = out[2 * i];
        float& right = out[2 * i + 1];
        if (!std::isfinite(left)) left = 0.0f;
        if (!std::isfinite(right)) right = 0.0f;
        gain = std::min(1.0f, 1.0f - (1.0f - gain) * kLimiterRelease);
        const float peak = std::max(std::fabs(left), std::fabs(right)) * gain;
        if (peak > kLimiterThreshold) gain *= kLimiterThreshold / peak;
        left = SoftKnee(left * gain);
        right = SoftKnee(right * gain);
    }
    limiterGain = gain;
}

void VoiceRenderer::Render(float* out, int frames)
{
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kMixChannels, 0.0f);
    for (Voice& voice : voices) {
        if (!voice.sounding || voice.paused) continue;
        if (!voice.samples || voice.frames <= 0) {
            // A sound known only by its length: silence that still moves on, so it ends when it should.
            voice.position += voice.sourceStep * voice.pitch * frames;
            if (voice.position >= static_cast<double>(voice.frames) && !voice.loop) voice.sounding = false;
            continue;
        }
        RenderVoice(voice, out, frames);
    }
    Limit(out, frames);
}
