// A traffic car's voices: silent while it glides, the horn's coin toss, the brake voice that only fades at low
// speed, and the skid voice by the wheel's slip.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "world/traffic/TrafficCarAudioManager.h"

namespace {

// Builds the car's audio manager with five separate sources on a null backend, so playing, volume
// and pitch can be read without a sound device. Tests feed the manager a value, such as brake and
// speed or wheel slip, and read the source it drives. Volumes persist between feeds: a voice whose
// condition fails fades from its last level, so several cases depend on the level set just before.
// Muting overrides the feeds until it is lifted.
struct AudioRig {
    EngineHarness harness;
    // Members are initialised in the order written: the harness first, then its audio system, then
    // the manager and clip.
    AudioSystem& audio = AddAudio(harness.engine(), MakeNullAudioBackend());
    TrafficCarAudioManager& manager = harness.Spawn<TrafficCarAudioManager>();
    AudioClipPtr clip = AudioClip::Create("tone", 48000, 1, 48000);

    AudioRig()
    {
        for (Ref<AudioSource>* slot : {&manager.motorAudioSource, &manager.brakeAudioSource, &manager.wheelAudioSource,
                                       &manager.hornAudioSource, &manager.collisionAudioSource}) {
            AudioSource& source = harness->CreateGameObject("Voice").AddComponent<AudioSource>();
            // With play on awake off, a playing source can only have been started by the manager.
            source.playOnAwake = false;
            *slot = source;
        }
        manager.motorAccellClip = manager.motorIdleClip = manager.brakeClip = manager.skidWheelsClip = clip;
        manager.hornClip = clip;
        manager.collisionClips = {clip};
        // A limit other than 1 shows up in the results: full brake gives 0.8, and brake 0.6 gives
        // 0.48.
        manager.MaxBrakeVolume = 0.8f;
    }
    AudioSource& horn() { return *manager.hornAudioSource; }
    AudioSource& brake() { return *manager.brakeAudioSource; }
};

}  // namespace

TEST(TrafficCarAudio, MutingSilencesEveryVoiceAndUnmutingGivesOnlyTheHornItsLevel)
{
    AudioRig rig;
    // The voices are fed first, so muting has levels to take down.
    rig.manager.ReproduceMotorSound(1.0f);
    rig.manager.ReproduceBrakeSound(1.0f, 20.0f);
    rig.manager.ReproduceWheelSkidSound(4.0f);
    rig.manager.MuteAll(true);
    for (AudioSource* source : {rig.manager.motorAudioSource.get(), rig.manager.brakeAudioSource.get(),
                                rig.manager.wheelAudioSource.get(), rig.manager.hornAudioSource.get(),
                                rig.manager.collisionAudioSource.get()}) {
        EXPECT_EQ(source->volume(), 0.0f);
    }
    rig.manager.ReproduceMotorSound(1.0f);
    rig.manager.ReproduceCollisionSound(20.0f);
    EXPECT_EQ(rig.manager.motorAudioSource->volume(), 0.0f) << "a muted voice ignores its feed";
    EXPECT_FALSE(rig.manager.collisionAudioSource->isPlaying());

    rig.manager.MuteAll(false);
    // The horn gets its level back at once, while the motor stays at 0 until its next feed.
    EXPECT_EQ(rig.horn().volume(), 1.0f);
    EXPECT_EQ(rig.manager.motorAudioSource->volume(), 0.0f) << "silent until fed";
    rig.manager.ReproduceMotorSound(1.0f);
    EXPECT_FLOAT_EQ(rig.manager.motorAudioSource->volume(), rig.manager.MaxMotorVolume);
}

TEST(TrafficCarAudio, ASilentHornSoundsOnAboutHalfTheRequests)
{
    AudioRig rig;
    int sounded = 0;
    constexpr int kRequests = 400;
    for (int i = 0; i < kRequests; ++i) {
        rig.manager.ReproduceHornSound(true);
        if (rig.horn().isPlaying()) {
            ++sounded;
            EXPECT_FLOAT_EQ(rig.horn().volume(), rig.manager.hornVolume);
            // Stopping the horn makes every request meet a silent one, so each counts as a fresh
            // toss.
            rig.horn().Stop();
        }
    }
    // The bounds are 160 and 240. A fair toss over 400 requests has a standard deviation of 10, so
    // a chance failure would need a miss of four deviations.
    EXPECT_GT(sounded, kRequests * 0.4);
    EXPECT_LT(sounded, kRequests * 0.6);
    rig.manager.ReproduceHornSound(false);
    // The stopped source keeps its last volume, so one call without a request takes a single
    // attenuation step off the full horn level.
    EXPECT_NEAR(rig.horn().volume(), rig.manager.hornVolume - rig.manager.hornVolumeAtenuation, 1e-6f);
}

TEST(TrafficCarAudio, TheBrakeVoicePlaysOnlyAboveItsThresholdAndSpeed)
{
    struct Case {
        float brake;
        float speed;
        bool plays;
    };
    // Speed has to be above 10, as 10.0 fails and 10.1 passes. The brake threshold lies between
    // 0.5, which stays silent, and 0.6, which plays.
    const Case cases[] = {{1.0f, 20.0f, true}, {1.0f, 10.0f, false}, {0.5f, 20.0f, false}, {0.6f, 10.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "brake " << c.brake << " at " << c.speed);
        AudioRig rig;
        // A level to fade from: when the voice is not to play, one call brings 0.5 down to 0.4.
        rig.brake().SetVolume(0.5f);
        rig.manager.ReproduceBrakeSound(c.brake, c.speed);
        EXPECT_EQ(rig.brake().isPlaying(), c.plays);
        EXPECT_FLOAT_EQ(rig.brake().volume(), c.plays ? c.brake * 0.8f : 0.4f) << "otherwise it only fades";
    }
}

TEST(TrafficCarAudio, TheSkidVoiceFollowsTheSlipAndStopsLoopingOnceFaded)
{
    AudioRig rig;
    AudioSource& skid = *rig.manager.wheelAudioSource;
    rig.manager.ReproduceWheelSkidSound(-2.5f);   // sideways either way
    EXPECT_TRUE(skid.isPlaying());
    EXPECT_TRUE(skid.loop);
    EXPECT_FLOAT_EQ(skid.volume(), 0.5f);
    EXPECT_FLOAT_EQ(skid.pitch(), 1.1f);
    // With 0.3 a step, the volume goes from 0.5 to 0.2 on the first weak slip and stops at 0 on
    // the second instead of turning negative. Looping ends only with that second step.
    rig.manager.skidVolumeAttenuation = 0.3f;
    rig.manager.ReproduceWheelSkidSound(0.5f);
    EXPECT_TRUE(skid.loop);
    rig.manager.ReproduceWheelSkidSound(0.5f);
    EXPECT_EQ(skid.volume(), 0.0f);
    EXPECT_FALSE(skid.loop);
}
