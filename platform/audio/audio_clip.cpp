/*
 * Builds clips that can't be changed afterwards, from a bare length, from raw samples or from
 * decoded sound. Each route raises channels and frequency to at least 1, so later divisions by
 * them are valid.
 */
#include "platform/audio.h"

#include <algorithm>

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::int64_t lengthSamples, int channels,
                                                   int frequency)
{
    SoundData data;
    data.frames = std::max<std::int64_t>(0, lengthSamples);
    data.channels = std::max(1, channels);
    data.frequency = std::max(1, frequency);
    // The constructor is private, which rules out make_shared here.
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(data)));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                        int channels, int frequency)
{
    SoundData data;
    data.channels = std::max(1, channels);
    data.frequency = std::max(1, frequency);
    // Division rounds down to whole frames: 7 values in 2 channels give 3 frames, and the resize
    // keeps 6 values.
    data.frames = static_cast<std::int64_t>(interleaved.size()) / data.channels;
    interleaved.resize(static_cast<std::size_t>(data.frames * data.channels));   // a torn last frame is dropped
    data.samples = std::make_shared<const std::vector<float>>(std::move(interleaved));
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(data)));
}

std::shared_ptr<const AudioClip> AudioClip::FromSound(std::string name, SoundData sound)
{
    sound.channels = std::max(1, sound.channels);
    sound.frequency = std::max(1, sound.frequency);
    const std::int64_t held = sound.samples ? static_cast<std::int64_t>(sound.samples->size()) / sound.channels : 0;
    // With no samples held is 0, so the clip's length becomes 0 whatever frames said; a clip known
    // only by its length goes through Create.
    sound.frames = std::clamp<std::int64_t>(sound.frames, 0, held);
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(sound)));
}

float AudioClip::length() const
{
    // Divided as double: 66150 frames at 44100 Hz give 1.5 seconds.
    return static_cast<float>(static_cast<double>(sound.frames) / sound.frequency);
}
