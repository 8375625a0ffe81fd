/*
 * Checks the car sound's gear and rpm simulation directly, then the clips a complete car starts as
 * it is stepped. The fixture's tests write wheel, throttle or collision data into the vehicle
 * controller, run fixed steps so the sound picks it up, and read back gear, rpm or loop state.
 * One-shot sounds are counted from the sample buffers that the recording backend puts into a
 * shared list. No test clears that list, so start counts are running totals.
 */
#include "vehicle/audio/ZAVVehicleAudio.h"

#include <gtest/gtest.h>

#include <map>

#include "EngineHarness.h"
#include "content/cars/CarAudio.h"
#include "frame/audio/StartRecordingBackend.h"
#include "platform/resources.h"
#include "platform/transform.h"
#include "vehicle/audio/EngineSimulation.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
using Tarmic::ZAVVehicleAudio;
// Fifty steps make one second, so 5 steps below are 0.1 s and 250 are 5 s.
constexpr float kStep = 0.02f;
// 60 / (2 * pi), for turning a wheel rpm into the radians per second that the wheel data holds.
constexpr float kRpmPerRadPerSecond = 9.549296f;

// The content's car sound on a car whose vehicle controller stands still (it has no body), so the test writes
// the wheel data the sound reads. Every clip is silent and its own, so a start names its clip.
struct VehicleAudioFixture : testing::Test {
    VehicleAudioFixture()
    {
        AddAudio(harness.engine(), std::make_unique<StartRecordingBackend>(starts));
        for (const std::string& name : CarAudioClipNames()) {
            // At 8,000 samples a second, 4,000 samples last half a second, which decides how soon
            // a one-shot is gone again.
            clips[name] = AudioClip::FromSamples(name, std::vector<float>(4000, 0.0f), 1, 8000);
            Resources::Of(harness.engine()).Register(name, std::const_pointer_cast<AudioClip>(clips[name]));
        }
        harness->RegisterTemplate("Car", [](GameObject& root) {
            root.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
            AddCarAudio(root, CarSize::Medium);
        });
        GameObject& car = *harness->Instantiate("Car");
        vehicle = car.GetComponent<Tarmic::ZAV_VehicleControllerCustom>();
        audio = car.GetComponent<ZAVVehicleAudio>();
        // Sized before any address is taken: the wheel data points into this array, and a later
        // resize could leave those pointers dangling.
        vehicle->wheels.resize(4);
        vehicle->m_wheelData.resize(4);
        for (std::size_t i = 0; i < 4; ++i) {
            vehicle->wheels[i].drive = i < 2;
            vehicle->m_wheelData[i].wheel = &vehicle->wheels[i];
            vehicle->m_wheelData[i].grounded = true;
        }
    }
    void DrivenWheels(float radiansPerSecond)
    {
        // Undriven wheels stand at zero, so an average over the four wheels would give half the
        // driven speed and miss the expected revs.
        for (auto& wd : vehicle->m_wheelData) wd.angularVelocity = wd.wheel->drive ? radiansPerSecond : 0.0f;
    }
    void Steps(int count) { harness.frames(count, kStep); }
    int StartsOf(const std::string& name) const
    {
        // Compares buffer addresses, since the silent clips have equal contents. at() throws on an
        // unknown name, so a misspelt clip cannot pass as zero starts.
        const auto samples = clips.at(name)->data().samples.get();
        return static_cast<int>(std::count(starts.begin(), starts.end(), samples));
    }
    std::vector<AudioSource*> Loops() const
    {
        return {audio->engine.audioSource.get(), audio->engineExtras.turboAudioSource.get(),
                audio->engineExtras.transmissionAudioSource.get(), audio->skidWheelAudioSource.get(),
                audio->rollingWheelAudioSource.get(), audio->wind.windAudioSource.get()};
    }

    EngineHarness harness;
    std::vector<const std::vector<float>*> starts;
    std::map<std::string, AudioClipPtr> clips;
    Tarmic::ZAV_VehicleControllerCustom* vehicle = nullptr;
    ZAVVehicleAudio* audio = nullptr;
};
}  // namespace

TEST(EngineSimulation, GearAndTargetRpmFollowTheDrivenWheels)
{
    struct Case { float wheelsRpm; float lastThrottle; int gear; float target; };
    // The targets fit 600 rpm plus 16 for each wheel rpm above the gear's own start, which rises
    // by 156.25 a gear. For 500 in third: 600 + 16 * (500 - 312.5) = 3,600. Rolling back counts by
    // magnitude: 600 + 16 * 100 = 2,200.
    const Case cases[] = {
        {200.0f, 1.0f, 1, 3800.0f},  {300.0f, 1.0f, 2, 2900.0f},  {500.0f, 1.0f, 3, 3600.0f},
        {1000.0f, 1.0f, 5, 6600.0f},  // past the top gear: clamped to 6,000 by the caller
        {0.5f, 1.0f, 0, 608.0f},      // standing: neutral at idle
        {-100.0f, -1.0f, -1, 2200.0f}, {-100.0f, 0.0f, 0, 2200.0f},   // rolling back under reverse, or coasting
    };
    const IVehicleAudio::Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wheelsRpm << " rpm, throttle " << c.lastThrottle);
        const SimulatedGear simulated = SimulateGear(c.wheelsRpm, c.lastThrottle, engine);
        EXPECT_EQ(simulated.gear, c.gear);
        EXPECT_FLOAT_EQ(simulated.targetRpm, c.target);
    }
}

TEST_F(VehicleAudioFixture, RollingBackwardsShowsReverseUnderNegativeThrottleAndNeutralWhenCoasting)
{
    DrivenWheels(-60.0f);
    vehicle->throttleInput = -1.0f;
    Steps(100);
    EXPECT_EQ(audio->simulatedGear(), -1);
    vehicle->throttleInput = 0.0f;
    Steps(2);
    EXPECT_EQ(audio->simulatedGear(), 0);
    EXPECT_GT(audio->simulatedEngineRpm(), audio->engine.idleRpm);
}

TEST_F(VehicleAudioFixture, ImpactsWithinACooldownPlayOneSoundChosenByTheForce)
{
    vehicle->m_sumImpactVelocity = {0.0f, 0.0f, 5.0f};
    // About half the force range: the middle of the five hard clips (two knocks, then three crashes).
    vehicle->m_CollisionSumForce = {0.0f, 0.0f, 500.0f};
    vehicle->onImpact();
    Steps(5);
    // Only 0.1 s after the first impact, so this one is swallowed. The next comes 0.2 s later
    // still, and plays because the cooldown runs from the last impact heard, not from the refused
    // one.
    vehicle->onImpact();
    EXPECT_EQ(StartsOf("crash_1"), 1);
    Steps(10);   // past 0.25 s
    vehicle->onImpact();
    EXPECT_EQ(StartsOf("crash_1"), 2);
    // Far above the force range, which has to pick the last of the five clips and not run past
    // them.
    vehicle->m_CollisionSumForce = {0.0f, 0.0f, 5000.0f};
    Steps(15);
    vehicle->onImpact();
    EXPECT_EQ(StartsOf("crash_3"), 1);
    vehicle->m_CollisionSumForce = {0.0f, 0.0f, 50.0f};
    Steps(15);
    vehicle->onImpact();
    EXPECT_EQ(StartsOf("impact_hard_1"), 1) << "a light knock";
}

TEST_F(VehicleAudioFixture, LiftingFromFullThrottleAtHighRevsDumpsTheTurboOnceEveryTwoSeconds)
{
    // In top gear 931 wheel rpm hold the engine at 5,500 rpm.
    DrivenWheels(931.25f / kRpmPerRadPerSecond);
    vehicle->throttleInput = 1.0f;
    // Five seconds let gear and revs settle. The asserts below end the test if they have not, as
    // the dump counts would then mean nothing.
    Steps(250);
    ASSERT_NEAR(audio->simulatedEngineRpm(), 5500.0f, 20.0f);
    ASSERT_EQ(audio->simulatedGear(), 5);
    EXPECT_EQ(StartsOf("turbo_dump"), 0);
    vehicle->throttleInput = 0.0f;   // lifted in one step
    Steps(1);
    EXPECT_EQ(StartsOf("turbo_dump"), 1);
    EXPECT_TRUE(harness->Find("OneShotTemplate(Clone)")) << "the one-shot copies the template";
    vehicle->throttleInput = 1.0f;
    Steps(50);
    vehicle->throttleInput = 0.0f;   // lifted again a second later
    Steps(1);
    EXPECT_EQ(StartsOf("turbo_dump"), 1);
    EXPECT_FALSE(harness->Find("OneShotTemplate(Clone)")) << "gone after its clip";
    vehicle->throttleInput = 1.0f;
    // The coming lift falls 2.24 s after the first dump but only 1.22 s after the refused one, so
    // a refused lift must not restart the wait.
    Steps(60);
    vehicle->throttleInput = 0.0f;
    Steps(1);
    EXPECT_EQ(StartsOf("turbo_dump"), 2) << "more than two seconds after the first";
}

TEST_F(VehicleAudioFixture, APausedVehicleSilencesEveryLoopUntilItsNextUnpausedStep)
{
    DrivenWheels(40.0f);
    vehicle->throttleInput = 1.0f;
    vehicle->m_wheelData[0].combinedTireSlip = 5.0f;
    for (auto& wd : vehicle->m_wheelData) wd.velocity = {0.0f, 0.0f, 10.0f};
    Steps(20);
    // Shows that the loops run first, so the silence after pausing is a change and not a loop that
    // never started.
    for (AudioSource* loop : Loops()) EXPECT_TRUE(loop->isPlaying()) << loop->gameObject().name();
    vehicle->SetPaused(true);
    Steps(1);
    for (AudioSource* loop : Loops()) EXPECT_FALSE(loop->isPlaying()) << loop->gameObject().name();
    Steps(10);
    vehicle->SetPaused(false);
    Steps(1);
    EXPECT_TRUE(audio->engine.audioSource->isPlaying());
    EXPECT_TRUE(audio->skidWheelAudioSource->isPlaying());
}

TEST_F(VehicleAudioFixture, TyreSoundsFollowTheGroundsSurfaceAndKeepTheLastMatch)
{
    const auto ground = [](GroundMaterial::SurfaceType type) {
        auto material = std::make_shared<GroundMaterial>();
        material->surfaceType = type;
        return material;
    };
    struct Case { std::shared_ptr<GroundMaterial> first; const char* skid; };
    const Case cases[] = {
        {nullptr, "skid_Asphalt"},                                     // surface 0: entry 0, the asphalt sound
        {ground(GroundMaterial::SurfaceType::Dirt), "skid_Dirt"},      // the other wheels take the first one's
        {ground(GroundMaterial::SurfaceType::Soft), "skid_Dirt"},      // no entry: the last selection stays
        {ground(GroundMaterial::SurfaceType::Mud), "skid_Mud"},
    };
    vehicle->m_wheelData[0].combinedTireSlip = 5.0f;
    // The cases share one car and depend on their order: Soft expects skid_Dirt just because Dirt
    // was selected before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skid);
        vehicle->m_wheelData[0].groundMaterial = c.first;
        Steps(2);
        EXPECT_EQ(audio->skidWheelAudioSource->clip(), clips.at(c.skid));
        EXPECT_TRUE(audio->skidWheelAudioSource->isPlaying());
    }
}
