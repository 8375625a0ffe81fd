/*
 * Checks AudioMixer's decibel conversion, its exposed parameters, how groups combine, and how
 * snapshots blend. GameMixer builds one small group tree that the mixer tests share, so values set
 * by name can be read back from the groups. Tests without time use a mixer from
 * AudioMixer::Create, with no engine behind it. The snapshot tests create theirs through AddAudio,
 * because a transition moves only as the harness runs frames.
 */
#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/audio.h"

namespace {
// Master / MUSIC and Master / FX / CAR, with the parameters the game exposes on them.
struct GameMixer {
    std::shared_ptr<AudioMixer> mixer;
    AudioMixerGroupPtr music, fx, car;

    // The order matters: FX has to be assigned before CAR is added, since CAR takes *fx as its
    // parent, and a group must exist before a parameter can be bound to it.
    explicit GameMixer(std::shared_ptr<AudioMixer> made) : mixer(std::move(made))
    {
        music = mixer->AddGroup("MUSIC", *mixer->masterGroup());
        fx = mixer->AddGroup("FX", *mixer->masterGroup());
        car = mixer->AddGroup("CAR", *fx);
        mixer->ExposeParameter("Vol_Master", *mixer->masterGroup(), MixerProperty::Volume);
        mixer->ExposeParameter("Vol_MUSIC", *music, MixerProperty::Volume);
        mixer->ExposeParameter("Pitch_MUSIC", *music, MixerProperty::Pitch);
        mixer->ExposeParameter("Vol_FX_CAR", *car, MixerProperty::Volume);
    }
};
}  // namespace

TEST(AudioMixer, DecibelsAndLinearGainConvertBothWays)
{
    struct Case { float decibels; float linear; };
    // Gain is 10^(dB/20), so -6.0206 dB gives 0.5 and -40 dB gives 0.01.
    const Case cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {20.0f, 10.0f}, {-40.0f, 0.01f}, {-80.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(DecibelsToLinear(c.decibels), c.linear, 1e-4f);
        // Zero gain has no finite logarithm, so the way back is skipped here and its floor value
        // is checked after the loop.
        if (c.linear > 0.0f) {
            EXPECT_NEAR(LinearToDecibels(c.linear), c.decibels, 1e-3f);
        }
    }
    EXPECT_EQ(DecibelsToLinear(-100.0f), 0.0f);   // the game's mute level is below silence
    EXPECT_EQ(LinearToDecibels(0.0f), kSilentDecibels);
}

TEST(AudioMixer, ExposedParametersSetGetAndClearWithTheirRanges)
{
    GameMixer game(AudioMixer::Create("MasterMixer"));
    AudioMixer& mixer = *game.mixer;
    // The odd starting value shows whether GetFloat really writes its out parameter.
    float value = 123.0f;
    EXPECT_TRUE(mixer.GetFloat("Vol_MUSIC", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(mixer.GetFloat("Pitch_MUSIC", value));
    EXPECT_EQ(value, 1.0f);

    EXPECT_TRUE(mixer.SetFloat("Vol_MUSIC", -100.0f));   // clamped to silence
    mixer.GetFloat("Vol_MUSIC", value);
    EXPECT_EQ(value, kSilentDecibels);
    // 0.05 passes unchanged while 0 is raised to the minimum, so a group's pitch never reaches a
    // standstill through SetFloat.
    EXPECT_TRUE(mixer.SetFloat("Pitch_MUSIC", 0.05f));
    EXPECT_FLOAT_EQ(game.music->pitch(), 0.05f);
    EXPECT_TRUE(mixer.SetFloat("Pitch_MUSIC", 0.0f));
    EXPECT_FLOAT_EQ(game.music->pitch(), kMinMixerPitch);

    EXPECT_TRUE(mixer.ClearFloat("Vol_MUSIC"));
    mixer.GetFloat("Vol_MUSIC", value);
    EXPECT_EQ(value, 0.0f);   // back to the snapshot's value

    // A failed lookup must leave the caller's variable as it was, hence the recognisable 7.
    value = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("Vol_NOPE", value));
    EXPECT_EQ(value, 7.0f);
    EXPECT_FALSE(mixer.SetFloat("Vol_NOPE", 1.0f));
    EXPECT_FALSE(mixer.ClearFloat("Vol_NOPE"));
    EXPECT_FALSE(mixer.ExposeParameter("Vol_MUSIC", *game.car, MixerProperty::Volume));   // the name is taken
}

TEST(AudioMixer, GroupGainAndPitchMultiplyDownThePath)
{
    GameMixer game(AudioMixer::Create("MasterMixer"));
    game.mixer->SetFloat("Vol_Master", -6.0206f);
    game.mixer->SetFloat("Vol_FX_CAR", -6.0206f);
    // CAR gets Master 0.5 x FX 1 x CAR 0.5 = 0.25, while MUSIC has only Master above it and stays
    // at 0.5.
    EXPECT_NEAR(game.car->EffectiveGain(), 0.25f, 1e-4f);
    EXPECT_NEAR(game.music->EffectiveGain(), 0.5f, 1e-4f);
    EXPECT_EQ(game.car->path(), "Master/FX/CAR");

    const auto matches = game.mixer->FindMatchingGroups("FX/CAR");
    // This has to be an ASSERT, because the next line indexes the first match.
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].get(), game.car.get());
    EXPECT_TRUE(game.mixer->FindMatchingGroups("AR").empty());   // whole names only
    EXPECT_EQ(game.mixer->FindGroup("Master/MUSIC").get(), game.music.get());
}

TEST(AudioMixer, HoldingAGroupKeepsItsMixerAlive)
{
    // Declared outside the block so that it outlives GameMixer and the shared pointer to the mixer
    // held there.
    AudioMixerGroupPtr music;
    {
        GameMixer game(AudioMixer::Create("MasterMixer"));
        music = game.music;
    }
    EXPECT_EQ(music->audioMixer().name(), "MasterMixer");
    EXPECT_EQ(music->path(), "Master/MUSIC");
}

TEST(AudioMixerSnapshot, TransitionBlendsInUnscaledTimeAndExposedValuesWin)
{
    EngineHarness harness;
    GameMixer game(AddAudio(harness.engine(), MakeNullAudioBackend()).CreateMixer("MasterMixer"));
    AudioMixerSnapshot& paused = game.mixer->AddSnapshot("Paused");
    paused.SetValue(*game.music, MixerProperty::Volume, -20.0f);
    paused.SetValue(*game.car, MixerProperty::Volume, -40.0f);
    game.mixer->SetFloat("Vol_FX_CAR", 3.0f);

    harness.SetTimeScale(0.0f);   // the mixer runs on unscaled time
    paused.TransitionTo(2.0f);
    // Halfway from 0 to -20 dB is -10 dB, as the blend is linear in decibels. The tolerance of 0.2
    // dB equals 0.02 s of this 10 dB per second fade.
    harness.seconds(1.0);
    EXPECT_NEAR(game.music->volumeDecibels(), -10.0f, 0.2f);
    EXPECT_FLOAT_EQ(game.car->volumeDecibels(), 3.0f);   // the exposed value holds during the transition
    harness.seconds(1.5);
    EXPECT_FLOAT_EQ(game.music->volumeDecibels(), -20.0f);

    // Paused stays in force beneath the override, so clearing it uncovers the snapshot's -40 dB
    // and not the initial 0 dB.
    game.mixer->ClearFloat("Vol_FX_CAR");
    EXPECT_FLOAT_EQ(game.car->volumeDecibels(), -40.0f);

    game.mixer->FindSnapshot("Snapshot")->TransitionTo(0.0f);   // at once
    EXPECT_FLOAT_EQ(game.music->volumeDecibels(), 0.0f);
}

TEST(AudioMixerSnapshot, ANewTransitionStartsFromWhereTheOldOneStands)
{
    EngineHarness harness;
    GameMixer game(AddAudio(harness.engine(), MakeNullAudioBackend()).CreateMixer("MasterMixer"));
    AudioMixerSnapshot& quiet = game.mixer->AddSnapshot("Quiet");
    quiet.SetValue(*game.music, MixerProperty::Volume, -40.0f);
    quiet.TransitionTo(4.0f);
    harness.seconds(1.0);   // a quarter of the way: -10 dB
    // The way back runs from the current -10 dB to 0 in one second, so half a second later it
    // stands at -5 dB. Starting from Quiet's target of -40 dB would give -20 dB instead.
    game.mixer->FindSnapshot("Snapshot")->TransitionTo(1.0f);
    harness.seconds(0.5);
    EXPECT_NEAR(game.music->volumeDecibels(), -5.0f, 0.2f);
}
