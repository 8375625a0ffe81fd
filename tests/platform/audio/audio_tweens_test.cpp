/*
 * Runs tweens on a source's volume and pitch and on exposed mixer parameters, then checks the
 * values they reach as harness time passes. It also covers tweens that cannot be made and tweens
 * whose target disappears first. Each tween is started explicitly with Play.
 */
#include "platform/audio_tweens.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/audio.h"
#include "platform/tween.h"

TEST(AudioTweens, FadeAndPitchOfASourceRunInUnscaledTime)
{
    EngineHarness harness;
    AudioSource& source = harness.Spawn<AudioSource>();
    harness.SetTimeScale(0.0f);
    // With linear easing the volume is at 0.5 after one of its two seconds, when the shorter pitch
    // tween has already arrived.
    DOFade(source, 0.0f, 2.0f).SetEase(Ease::Linear).Play();
    DOPitch(source, 0.5f, 1.0f).SetEase(Ease::Linear).Play();
    harness.seconds(1.0);
    EXPECT_NEAR(source.volume(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(source.pitch(), 0.5f);
    harness.seconds(1.1);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
}

TEST(AudioTweens, MixerParameterTweenMovesTheExposedValue)
{
    EngineHarness harness;
    auto mixer = AddAudio(harness.engine(), MakeNullAudioBackend()).CreateMixer("MasterMixer");
    auto car = mixer->AddGroup("CAR", *mixer->masterGroup());
    mixer->ExposeParameter("Pitch_FX_CAR", *car, MixerProperty::Pitch);
    // The tween starts from the current pitch of 1, so its midpoint is (1 + 0.05) / 2 = 0.525.
    Tween pitch = DOSetFloat(*mixer, "Pitch_FX_CAR", 0.05f, 1.0f).SetEase(Ease::Linear);
    ASSERT_TRUE(pitch);
    pitch.Play();
    harness.seconds(0.5);
    EXPECT_NEAR(car->pitch(), 0.525f, 0.02f);
    harness.seconds(0.6);
    EXPECT_FLOAT_EQ(car->pitch(), 0.05f);

    // An unknown parameter gives an empty tween, which tests as false.
    EXPECT_FALSE(DOSetFloat(*mixer, "Pitch_NOPE", 1.0f, 1.0f));
    auto alone = AudioMixer::Create("Alone");   // no engine steps it
    alone->ExposeParameter("Vol_Master", *alone->masterGroup(), MixerProperty::Volume);
    EXPECT_FALSE(DOSetFloat(*alone, "Vol_Master", -10.0f, 1.0f));
}

TEST(AudioTweens, TweensOutlivingTheirTargetWriteNothing)
{
    EngineHarness harness;
    AudioSource& source = harness.Spawn<AudioSource>();
    Tween fade = DOFade(source, 0.0f, 1.0f);
    fade.Play();
    auto mixer = AddAudio(harness.engine(), MakeNullAudioBackend()).CreateMixer("MasterMixer");
    mixer->ExposeParameter("Vol_Master", *mixer->masterGroup(), MixerProperty::Volume);
    Tween level = DOSetFloat(*mixer, "Vol_Master", -80.0f, 1.0f);
    level.Play();
    harness->Destroy(source.gameObject());
    // Both targets are let go before a frame has run. The source's tween is killed, whereas the
    // mixer's still runs to completion.
    mixer.reset();
    harness.seconds(2.0);
    EXPECT_FALSE(fade.IsActive());   // safe mode killed it with its source
    EXPECT_TRUE(level.IsComplete());
}
