/*
 * Renders audio from the software mixer into memory and measures the result: frequency, level,
 * pan, looping, voice limits, limiting and allocation. Most tests build a clip with Sound, start
 * it with Settings and pull samples through RenderSeconds, so mixed time advances only as far as
 * they render. The allocation test drives a VoiceRenderer directly with commands. The last test
 * goes through AudioSource and a mixer group, where a harness frame must run before rendering for
 * changes to arrive.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "SignalProbe.h"
#include "platform/audio_mixing.h"
#include "platform/support/allocation_probe.h"

namespace {
// Samples are interleaved, so the frame count is the size divided by the channels, which must not
// be zero. The size is read before the vector is moved into shared ownership; after the move it
// could no longer be relied on.
SoundData Sound(std::vector<float> samples, int channels, int rate)
{
    SoundData sound;
    sound.channels = channels;
    sound.frequency = rate;
    sound.frames = static_cast<std::int64_t>(samples.size()) / channels;
    sound.samples = std::make_shared<const std::vector<float>>(std::move(samples));
    return sound;
}

// Looping is the default so that a short clip can fill whatever length a test renders.
VoiceSettings Settings(float volume, float pitch = 1.0f, float pan = 0.0f, bool loop = true)
{
    return {volume, pitch, pan, loop};
}

// Renders in blocks of at most 512 frames and shortens the last one: 0.05 s at 48000 Hz is 2400
// frames, four full blocks and one of 352. The offset 2 * done turns frames into interleaved
// stereo samples.
std::vector<float> RenderSeconds(MixingBackend& mixer, double seconds)
{
    std::vector<float> out(static_cast<std::size_t>(seconds * kMixFrequency) * kMixChannels);
    const int frames = static_cast<int>(out.size() / kMixChannels);
    for (int done = 0; done < frames; done += 512) mixer.Render(out.data() + 2 * done, std::min(512, frames - done));
    return out;
}
}  // namespace

TEST(SoftwareMixer, ResamplesEveryRateAndPitchToTheToneAsked)
{
    struct Case { int rate; int channels; float pitch; double heard; };
    // The clip's own rate must not change what is heard, only the pitch may: 440 Hz at pitch 2 is
    // 880 Hz. For the 32000 Hz clip that means stepping 2 x 32000 / 48000 = 1.33 source frames per
    // output frame.
    const Case cases[] = {{48000, 1, 1.0f, 440.0}, {22050, 1, 1.0f, 440.0}, {44100, 2, 1.0f, 440.0},
                          {32000, 1, 2.0f, 880.0}, {48000, 2, 0.5f, 220.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels, pitch " << c.pitch);
        std::vector<float> tone = Sine(440.0, 1.0, c.rate, 0.5f);
        if (c.channels == 2) {
            std::vector<float> both;
            // Each mono sample is written twice, left then right, to make an interleaved stereo
            // clip.
            for (const float s : tone) both.insert(both.end(), {s, s});
            tone = both;
        }
        MixingBackend mixer;
        ASSERT_TRUE(mixer.Start(Sound(tone, c.channels, c.rate), Settings(1.0f, c.pitch), 0.0));
        const std::vector<float> out = RenderSeconds(mixer, 0.5);
        for (int channel : {0, 1}) {
            const std::vector<float> side = Channel(out, 2, channel);
            EXPECT_NEAR(ToneFrequency(side, kMixFrequency), c.heard, 0.5);
            EXPECT_NEAR(SineDecibels(side), 20.0 * std::log10(0.5), 0.1);
        }
    }
}

TEST(SoftwareMixer, PanKeepsThePowerAndTheCentreAtTheVoicesGain)
{
    struct Case { float pan; float left; float right; };
    // The squares of the two gains add up to 2 at each pan. At 0.5 the angle is 67.5 degrees, so
    // left is sqrt(2) x cos = 0.5412 and right is sqrt(2) x sin = 1.3066.
    const Case cases[] = {{-1.0f, std::numbers::sqrt2_v<float>, 0.0f}, {0.0f, 1.0f, 1.0f},
                          {1.0f, 0.0f, std::numbers::sqrt2_v<float>}, {0.5f, 0.5412f, 1.3066f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan);
        MixingBackend mixer;
        mixer.Start(Sound(std::vector<float>(4800, 0.25f), 1, 48000), Settings(1.0f, 1.0f, c.pan), 0.0);
        const std::vector<float> out = RenderSeconds(mixer, 0.05);
        // Samples 200 and 201 are the left and right of frame 100.
        EXPECT_NEAR(out[200], 0.25f * c.left, 1e-3f);
        EXPECT_NEAR(out[201], 0.25f * c.right, 1e-3f);
        EXPECT_NEAR(c.left * c.left + c.right * c.right, 2.0f, 1e-3f);
    }
}

TEST(SoftwareMixer, OnceEndsAtTheClipsEndAndALoopWrapsWithoutAGap)
{
    const SoundData tenthOfASecond = Sound(std::vector<float>(4800, 0.5f), 1, 48000);
    MixingBackend once;
    once.Start(tenthOfASecond, Settings(1.0f, 1.0f, 0.0f, false), 0.0);
    std::vector<float> out = RenderSeconds(once, 0.2);
    // The clip is 4800 frames long, so frame 4790 is still inside it and frame 4810 is past its
    // end.
    EXPECT_FLOAT_EQ(out[2 * 4790], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 4810], 0.0f);

    MixingBackend looped;
    // Starting at 0.05 s of a 0.1 s clip, the 0.3 s rendered cross the seam at 0.05, 0.15 and 0.25
    // s. The clip is constant, so a gap at a seam would show as a sample other than 0.5.
    looped.Start(tenthOfASecond, Settings(1.0f), 0.05);   // from halfway in
    out = RenderSeconds(looped, 0.3);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], 0.5f) << "sample " << i;
}

TEST(SoftwareMixer, SixtyFourVoicesAtMostAndTheQuietestGivesWay)
{
    MixingBackend mixer;
    const SoundData sound = Sound(std::vector<float>(480, 0.001f), 1, 48000);
    std::vector<VoiceId> ids;
    // Volumes rise with the index from 0.1, which makes ids[0] the quietest voice and the one to
    // be displaced.
    for (int i = 0; i < kMaxMixVoices; ++i) ids.push_back(mixer.Start(sound, Settings(0.1f + 0.01f * i), 0.0));
    EXPECT_EQ(mixer.VoiceCount(), kMaxMixVoices);
    EXPECT_FALSE(mixer.Start(sound, Settings(0.05f), 0.0)) << "quieter than every voice: refused";
    const VoiceId loud = mixer.Start(sound, Settings(0.9f), 0.0);
    ASSERT_TRUE(loud);
    EXPECT_EQ(mixer.VoiceCount(), kMaxMixVoices);
    EXPECT_EQ(loud.slot, ids[0].slot) << "the quietest voice's slot";
    // The loud voice now occupies this slot, so Stop must compare more than the slot number or it
    // would silence the wrong voice.
    mixer.Stop(ids[0]);   // its id went stale with the drop
    EXPECT_EQ(mixer.VoiceCount(), kMaxMixVoices);
    mixer.Stop(loud);
    EXPECT_EQ(mixer.VoiceCount(), kMaxMixVoices - 1);
}

TEST(SoftwareMixer, TheLimiterHoldsLoudSumsUnderFullScaleAndLeavesQuietOnesAlone)
{
    MixingBackend loud;
    // Eight full-scale tones at different frequencies can add up to far more than 1, which forces
    // the limiter to work.
    for (int i = 0; i < 8; ++i) loud.Start(Sound(Sine(220.0 + 30 * i, 1.0, 48000), 1, 48000), Settings(1.0f), 0.0);
    const std::vector<float> limited = RenderSeconds(loud, 0.5);
    EXPECT_LT(Peak(limited), 0.95);
    EXPECT_GT(Peak(limited), 0.85);

    MixingBackend quiet;
    quiet.Start(Sound(Sine(440.0, 1.0, 48000), 1, 48000), Settings(0.5f), 0.0);
    EXPECT_NEAR(Peak(RenderSeconds(quiet, 0.5)), 0.5, 1e-3);
}

// A peak above the knee is rounded, not cut: a louder tone still comes out louder, and no run of samples sits
// at one ceiling value as a flat top would.
TEST(SoftwareMixer, TheSoftKneeRoundsLoudPeaksWithoutAFlatTop)
{
    float previous = 0.0f;
    // Volumes must ascend, because each peak is compared with the one before it.
    for (const float volume : {0.8f, 0.9f, 1.0f}) {
        MixingBackend mixer;
        mixer.Start(Sound(Sine(440.0, 1.0, 48000), 1, 48000), Settings(volume), 0.0);
        const std::vector<float> out = RenderSeconds(mixer, 0.5);
        const float peak = Peak(out);
        EXPECT_LT(peak, volume) << volume;
        EXPECT_GT(peak, previous) << volume;
        const std::vector<float> left = Channel(out, 2, 0);
        int run = 0, longest = 0;
        for (const float s : left) {
            // Counts neighbouring samples within 1e-4 of the peak, on either side of zero. A pure
            // 440 Hz sine already falls by about 0.0017 of its height one sample away from its
            // crest, so a run of four or more means a flattened top.
            run = std::fabs(std::fabs(s) - peak) < 1e-4f ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, 4) << "a flat top at " << peak;
        previous = peak;
    }
}

TEST(SoftwareMixer, RenderingAndCommandsNeverAllocate)
{
    MixingBackend mixer;
    const SoundData sound = Sound(Sine(440.0, 1.0, 44100), 1, 44100);
    std::vector<float> out(1024);
    MixCommand start;
    start.kind = MixCommand::Kind::Start;
    // The command carries a bare pointer, so the sound has to stay alive for as long as the
    // renderer may read it.
    start.samples = sound.samples->data();
    start.frames = sound.frames;
    start.frequency = sound.frequency;
    VoiceRenderer renderer;
    // Created after the buffers and the renderer, so that their own allocations stay out of the
    // measurement.
    AllocationProbe probe;
    for (int slot = 0; slot < kMaxMixVoices; ++slot) {
        start.slot = static_cast<std::uint8_t>(slot);
        renderer.Execute(start);
    }
    renderer.Render(out.data(), 512);
    EXPECT_EQ(probe.largest(), 0u);
    EXPECT_EQ(renderer.SoundingVoices(), kMaxMixVoices);
}

TEST(SoftwareMixer, TheModelsGainPitchAndPanReachTheMix)
{
    EngineHarness harness;
    auto owned = std::make_unique<MixingBackend>();
    // Taken before ownership moves to the audio system. Moving the unique_ptr does not move the
    // backend, so the reference holds while the system keeps it.
    MixingBackend& mixer = *owned;
    AudioSystem& audio = AddAudio(harness.engine(), std::move(owned));
    auto mixerAsset = audio.CreateMixer("MasterMixer");
    auto ui = mixerAsset->AddGroup("FX_UI", *mixerAsset->masterGroup());
    mixerAsset->ExposeParameter("Vol_FX_UI", *ui, MixerProperty::Volume);
    mixerAsset->SetFloat("Vol_FX_UI", -6.0f);
    AudioSource& source = harness.Spawn<AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    source.SetOutputAudioMixerGroup(ui);
    source.SetClip(AudioClip::FromSamples("tone", Sine(440.0, 1.0, 48000), 1, 48000));
    source.SetPitch(1.5f);
    source.Play();
    // The frame carries the source's state to the backend. The tone is then heard at 440 x 1.5 =
    // 660 Hz, with the group's -6 dB as its level.
    harness.frames(1);
    const std::vector<float> out = RenderSeconds(mixer, 0.5);
    EXPECT_NEAR(ToneFrequency(Channel(out, 2, 0), kMixFrequency), 660.0, 0.5);
    EXPECT_NEAR(SineDecibels(Channel(out, 2, 1)), -6.0, 0.1);
    mixerAsset->SetFloat("Vol_FX_UI", kSilentDecibels);
    harness.frames(1);
    const std::vector<float> silent = RenderSeconds(mixer, 0.1);
    // The first 1024 samples, 512 stereo frames, are left out because the old level may still be
    // dying away there.
    EXPECT_LT(Peak(std::vector<float>(silent.begin() + 1024, silent.end())), 1e-6);
}
