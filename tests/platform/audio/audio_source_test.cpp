/*
 * Drives audio sources through simulated frames and checks what they report: whether they play,
 * their position in the clip, and how many voices the device holds. Most tests share a fixture
 * that adds the audio system with a null backend to a harness engine, so positions come from
 * stepped time and not from a sound card. A test sets up a source, advances the harness, then
 * reads the state, so each expected value depends on the time stepped before it. Position checks
 * allow 0.02 s, since time moves in whole frames.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/audio.h"

namespace {
// One second of sound: 44100 samples at 44.1 kHz.
AudioClipPtr OneSecond(const char* name = "one_second")
{
    return AudioClip::Create(name, 44100, 1, 44100);
}

struct AudioFixture : testing::Test {
    // Spawns a further source in the same harness on each call. Play on awake is switched off so
    // that a voice starts only when the test asks for it; pass null for a source that has no clip
    // of its own.
    AudioSource& Source(AudioClipPtr clip = OneSecond())
    {
        AudioSource& source = harness.Spawn<AudioSource>();
        source.playOnAwake = false;
        source.SetClip(std::move(clip));
        return source;
    }
    AudioBackend& device() { return audio.backend(); }

    EngineHarness harness;
    // Must stay below the harness: members initialise in declaration order, and this one needs the
    // engine.
    AudioSystem& audio = AddAudio(harness.engine(), MakeNullAudioBackend());
};
}  // namespace

// Counts the settings a playing voice gets, on a device that sounds or one that plays nothing.
class SettingsCountingBackend final : public AudioBackend {
public:
    // The counter is a reference because the backend is moved into the audio system, where the
    // test no longer holds it; the int must outlive the backend.
    SettingsCountingBackend(bool sounds, int& applied) : sounding(sounds), count(applied) {}
    VoiceId Start(const SoundData& sound, const VoiceSettings& settings, double offset) override
    {
        return inner->Start(sound, settings, offset);
    }
    // Counted and not passed on, while starting, pausing and stopping go to the null backend,
    // which therefore still keeps the voices.
    void Apply(VoiceId, const VoiceSettings&) override { ++count; }
    void SetPaused(VoiceId voice, bool paused) override { inner->SetPaused(voice, paused); }
    void Stop(VoiceId voice) override { inner->Stop(voice); }
    int VoiceCount() const override { return inner->VoiceCount(); }
    bool playsSamples() const override { return sounding; }

private:
    bool sounding;
    int& count;
    std::unique_ptr<AudioBackend> inner = MakeNullAudioBackend();
};

TEST(AudioSource, PlayingVoicesGetTheirSettingsOnlyFromADeviceThatSounds)
{
    for (const bool sounds : {true, false}) {
        SCOPED_TRACE(sounds ? "sounding device" : "silent device");
        // Declared before the harness, so it is destroyed after it.
        int applied = 0;
        EngineHarness harness;
        AddAudio(harness.engine(), std::make_unique<SettingsCountingBackend>(sounds, applied));
        AudioSource& source = harness.Spawn<AudioSource>();
        source.playOnAwake = false;
        source.SetClip(OneSecond());
        source.loop = true;
        source.Play();
        source.PlayOneShot(OneSecond("shot"));
        harness.seconds(0.5);
        // Checked for both devices: skipping the settings must not stop the position from
        // advancing.
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), 0.5f, 0.02f);
        if (sounds) {
            EXPECT_GT(applied, 0);
        } else {
            EXPECT_EQ(applied, 0);
        }
    }
}

TEST(AudioClip, LengthComesFromSamplesAndFrequency)
{
    // Samples are counted per channel: 22050 / 44100 gives 0.5 s, and the two channels do not
    // halve it.
    EXPECT_FLOAT_EQ(AudioClip::Create("a", 22050, 2, 44100)->length(), 0.5f);
    // A negative sample count is clamped to 0, even with zero channels and zero frequency.
    EXPECT_EQ(AudioClip::Create("b", -5, 0, 0)->samples(), 0);
    // Nine values over two channels make four whole samples, which at 4 Hz last 1 s.
    const AudioClipPtr stereo = AudioClip::FromSamples("c", std::vector<float>(9, 0.1f), 2, 4);
    EXPECT_EQ(stereo->samples(), 4);   // the torn ninth sample is dropped
    EXPECT_EQ(stereo->data().samples->size(), 8u);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
}

TEST_F(AudioFixture, PlaybackMovesWithUnscaledTimeAndEndsAtTheClipsEnd)
{
    AudioSource& source = Source();
    harness.SetTimeScale(0.0f);   // audio does not follow the game's time scale
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(device().VoiceCount(), 1);
    harness.seconds(0.5);
    EXPECT_NEAR(source.time(), 0.5f, 0.02f);
    // 0.5 + 0.55 = 1.05 s passes the end of the one-second clip; the position then returns to 0
    // and the voice is released.
    harness.seconds(0.55);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(device().VoiceCount(), 0);
}

TEST_F(AudioFixture, PitchOfSourceAndMixerGroupsScalesTheSpeed)
{
    struct Case { float sourcePitch; float groupPitch; double endsAfter; };
    // The two pitches multiply and the end comes at 1 s divided by the product: 2 x 0.25 = 0.5, so
    // 2 s. Each case is probed 0.05 s before and after that moment.
    const Case cases[] = {{2.0f, 1.0f, 0.5}, {1.0f, 0.5f, 2.0}, {2.0f, 0.25f, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourcePitch << " x " << c.groupPitch);
        auto mixer = audio.CreateMixer("MasterMixer");
        auto music = mixer->AddGroup("MUSIC", *mixer->masterGroup());
        mixer->ExposeParameter("Pitch_MUSIC", *music, MixerProperty::Pitch);
        mixer->SetFloat("Pitch_MUSIC", c.groupPitch);
        AudioSource& source = Source();
        source.SetOutputAudioMixerGroup(music);
        source.SetPitch(c.sourcePitch);
        source.Play();
        harness.seconds(c.endsAfter - 0.05);
        EXPECT_TRUE(source.isPlaying());
        harness.seconds(0.1);
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(AudioFixture, LoopWrapsAndPauseHoldsThePosition)
{
    AudioSource& source = Source();
    source.loop = true;
    source.Play();
    // 1.25 s into a one-second loop wraps to 0.25 s.
    harness.seconds(1.25);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 0.02f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    harness.seconds(3.0);
    EXPECT_NEAR(source.time(), 0.25f, 0.02f);
    source.UnPause();
    harness.seconds(0.25);
    EXPECT_NEAR(source.time(), 0.5f, 0.02f);
}

TEST_F(AudioFixture, NothingMovesWhileTheApplicationIsPaused)
{
    AudioSource& source = Source();
    source.Play();
    harness.seconds(0.25);
    harness.pause();
    harness.seconds(5.0);   // frames do not run in the background
    harness.resume();
    harness.frames(1);
    EXPECT_TRUE(source.isPlaying());
    // The 0.25 s played before the pause plus the one frame after it. Had the 5 s counted, the
    // clip would have ended.
    EXPECT_NEAR(source.time(), 0.27f, 0.02f);
}

TEST_F(AudioFixture, OneShotsOverlapOnOneSourceAndStopEndsThemAll)
{
    // No clip is set on the source; each one-shot brings its own.
    AudioSource& source = Source(nullptr);
    source.PlayOneShot(OneSecond("horn"));
    harness.seconds(0.5);
    source.PlayOneShot(OneSecond("horn"), 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(device().VoiceCount(), 2);
    // The first shot is now at 1.1 s, the second at 0.6 s.
    harness.seconds(0.6);   // the first has ended, the second plays on
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(device().VoiceCount(), 1);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device().VoiceCount(), 0);
}

TEST_F(AudioFixture, DisabledSourcesRefuseToPlayAndDisablingStops)
{
    AudioSource& source = Source();
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device().VoiceCount(), 0);
    source.Play();
    source.PlayOneShot(OneSecond());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(harness->log().Contains("Can not play a disabled audio source"));
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenEnabledAndDestroyFreesTheVoice)
{
    GameObject& object = harness->CreateGameObject("Speaker");
    // Inactive while the clip is set, so that activation finds something to play. The
    // play-on-awake flag is left at its default here.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(OneSecond());
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    harness->Destroy(object);
    harness.frames(1);
    EXPECT_EQ(device().VoiceCount(), 0);
}

TEST_F(AudioFixture, ScheduledEndStopsOnTheDspClock)
{
    // Ten seconds long, so the clip's own end cannot be what stops it.
    AudioSource& source = Source(AudioClip::Create("long", 44100 * 10, 1, 44100));
    source.Play();
    // The end is an absolute DSP time, hence the current clock plus 2 s.
    source.SetScheduledEndTime(harness->time().dspTime() + 2.0);
    harness.seconds(1.9);
    EXPECT_TRUE(source.isPlaying());
    harness.seconds(0.2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, SetTimeJumpsWhilePlayingAndSetsTheStartWhileStopped)
{
    AudioSource& source = Source(AudioClip::Create("long", 44100 * 10, 1, 44100));
    source.SetTime(4.0f);
    source.Play();
    harness.seconds(1.0);
    EXPECT_NEAR(source.time(), 5.0f, 0.02f);
    source.SetTime(99.0f);   // clamped to the clip: it ends on the next step
    harness.frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, EffectiveVolumeMultipliesSourceMuteMixerListenerAndDistance)
{
    auto mixer = audio.CreateMixer("MasterMixer");
    mixer->ExposeParameter("Vol_Master", *mixer->masterGroup(), MixerProperty::Volume);
    // -6.0206 dB is a gain of 0.5; with the source volume of 0.5 that makes 0.25, and the
    // listener's 0.5 halves it again.
    mixer->SetFloat("Vol_Master", -6.0206f);
    AudioSource& source = Source();
    source.SetOutputAudioMixerGroup(mixer->masterGroup());
    source.SetVolume(0.5f);
    EXPECT_NEAR(source.EffectiveVolume(), 0.25f, 1e-4f);
    audio.SetListenerVolume(0.5f);
    EXPECT_NEAR(source.EffectiveVolume(), 0.125f, 1e-4f);
    source.mute = true;
    EXPECT_EQ(source.EffectiveVolume(), 0.0f);
    source.mute = false;
    audio.SetListenerVolume(1.0f);

    harness.Spawn<AudioListener>();
    source.transform().SetPosition({10.0f, 0.0f, 0.0f});
    struct Case { float blend; float gain; };
    // At 10 units the distance gain is 0.1. The blend mixes it with the flat gain: at 0.5, 0.25 x
    // (0.5 + 0.5 x 0.1) = 0.1375.
    for (const Case c : {Case{0.0f, 0.25f}, Case{1.0f, 0.025f}, Case{0.5f, 0.1375f}}) {
        SCOPED_TRACE(c.blend);
        source.SetSpatialBlend(c.blend);
        EXPECT_NEAR(source.EffectiveVolume(), c.gain, 1e-4f);
    }
}
