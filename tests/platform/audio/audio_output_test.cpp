// The two real outputs: the WAV capture and the SDL device under SDL's disk driver, which writes what the
// device would play to a file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <thread>

#include "EngineHarness.h"
#include "SignalProbe.h"
#include "platform/audio_files.h"
#include "platform/audio_mixing.h"
#include "platform/files.h"
#include "platform/support/temp_folder.h"

namespace {
// A looping full-scale 440 Hz tone on a 2D source in the FX_UI group, whose exposed volume the test sets.
struct TonePlayer {
    explicit TonePlayer(EngineHarness& harness)
    {
        mixer = Audio(harness.engine())->CreateMixer("MasterMixer");
        auto ui = mixer->AddGroup("FX_UI", *mixer->masterGroup());
        mixer->ExposeParameter("Vol_FX_UI", *ui, MixerProperty::Volume);
        source = &harness.Spawn<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->SetOutputAudioMixerGroup(ui);
        source->SetClip(AudioClip::FromSamples("tone", Sine(440.0, 1.0, 44100), 1, 44100));
    }
    std::shared_ptr<AudioMixer> mixer;
    AudioSource* source = nullptr;
};

std::vector<float> ReadCapture(const std::string& path)
{
    const BytesRead bytes = Files::ReadAllBytes(path);
    if (!bytes.value) return {};
    WavRead wav = ReadWav(*bytes.value);
    EXPECT_TRUE(wav.sound) << wav.error;
    if (!wav.sound) return {};
    EXPECT_EQ(wav.sound->frequency, kMixFrequency);
    EXPECT_EQ(wav.sound->channels, kMixChannels);
    return *wav.sound->samples;
}

std::vector<float> Slice(const std::vector<float>& interleaved, double fromSeconds, double toSeconds)
{
    const auto at = [&](double s) {
        return std::min(interleaved.size(), static_cast<std::size_t>(s * kMixFrequency) * kMixChannels);
    };
    return {interleaved.begin() + static_cast<std::ptrdiff_t>(at(fromSeconds)),
            interleaved.begin() + static_cast<std::ptrdiff_t>(at(toSeconds))};
}

// Sets an environment variable for the scope of the test.
struct ScopedEnv {
    ScopedEnv(const char* name, const std::string& value) : key(name)
    {
        if (const char* old = std::getenv(name)) previous = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (previous) ::setenv(key, previous->c_str(), 1);
        else ::unsetenv(key);
    }
    const char* key;
    std::optional<std::string> previous;
};
}  // namespace

TEST(WavCapture, WritesTheMixInGameTimeKeepingTheFractionOfEachFrame)
{
    TempFolder folder;
    const std::string path = folder / "mix.wav";
    {
        EngineHarness harness;
        std::string whyNot;
        auto capture = MakeWavCaptureBackend(path, harness->log(), whyNot);
        ASSERT_TRUE(capture) << whyNot;
        AddAudio(harness.engine(), std::move(capture));
        TonePlayer tone(harness);
        tone.mixer->SetFloat("Vol_FX_UI", -6.0f);
        tone.source->Play();
        harness.frames(1024, 1.0f / 1024.0f);   // 46.875 sample frames each
        EXPECT_DOUBLE_EQ(harness->time().dspTime(), 1.0);
        tone.mixer->SetFloat("Vol_FX_UI", kSilentDecibels);
        harness.frames(512, 1.0f / 1024.0f);
        // The header was patched after the first second: what a killed run would leave reads as one second.
        EXPECT_EQ(ReadCapture(path).size(), static_cast<std::size_t>(kMixFrequency) * kMixChannels);
    }
    const std::vector<float> mix = ReadCapture(path);
    EXPECT_EQ(mix.size(), static_cast<std::size_t>(kMixFrequency * 3 / 2) * kMixChannels);
    const std::vector<float> tone = Channel(Slice(mix, 0.1, 0.9), 2, 0);
    EXPECT_NEAR(ToneFrequency(tone, kMixFrequency), 440.0, 0.5);
    EXPECT_NEAR(SineDecibels(tone), -6.0, 0.1);
    EXPECT_LT(Peak(Slice(mix, 1.05, 1.5)), 1e-4);
}

TEST(WavCapture, AFolderThatCannotHoldTheFileIsRefusedWithTheReason)
{
    EngineHarness harness;
    std::string whyNot;
    EXPECT_FALSE(MakeWavCaptureBackend("/nonexistent-folder/mix.wav", harness->log(), whyNot));
    EXPECT_NE(whyNot.find("/nonexistent-folder/mix.wav"), std::string::npos) << whyNot;
}

TEST(SdlAudioDevice, TheDiskDriverGetsTheToneAtItsFrequencyAndLevel)
{
    TempFolder folder;
    const std::string raw = folder / "device.raw";
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnv file("SDL_DISKAUDIOFILE", raw);
    {
        EngineHarness harness;
        std::string whyNot;
        auto device = MakeSdlAudioBackend(whyNot);
        ASSERT_TRUE(device) << whyNot;
        AddAudio(harness.engine(), std::move(device));
        TonePlayer tone(harness);
        tone.mixer->SetFloat("Vol_FX_UI", -6.0f);
        tone.source->Play();
        // The disk driver plays in real time; frames publish the voice while it does.
        const auto until = [&](double seconds) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (harness->time().dspTime() < seconds && std::chrono::steady_clock::now() < deadline) {
                harness.frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        };
        until(0.6);
        tone.mixer->SetFloat("Vol_FX_UI", kSilentDecibels);
        const double silentFrom = harness->time().dspTime();
        until(silentFrom + 0.4);
        EXPECT_GT(harness->time().dspTime(), 0.9) << "the DSP clock follows the frames the device played";
    }
    const BytesRead bytes = Files::ReadAllBytes(raw);
    ASSERT_TRUE(bytes.value) << bytes.error;
    std::vector<float> played(bytes.value->size() / sizeof(float));
    std::memcpy(played.data(), bytes.value->data(), played.size() * sizeof(float));
    // The tone is heard from the first buffers on; a frame or two of publishing and buffering at each end are
    // left out of the measurement.
    const std::vector<float> tone = Channel(Slice(played, 0.15, 0.5), 2, 1);
    EXPECT_NEAR(ToneFrequency(tone, kMixFrequency), 440.0, 1.0);
    EXPECT_NEAR(SineDecibels(tone), -6.0, 0.5);
    EXPECT_LT(Peak(Slice(played, 0.85, 0.95)), 1e-4) << "Vol_FX_UI at -80 dB silences it";
}

TEST(SdlAudioDevice, WithoutADeviceTheFactoryGivesSdlsReason)
{
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    std::string whyNot;
    EXPECT_FALSE(MakeSdlAudioBackend(whyNot));
    EXPECT_FALSE(whyNot.empty());
}
