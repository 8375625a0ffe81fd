// Exhaust flames, light bars, lamp flares and impact particles on a car whose read-outs the test sets.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "actionphase/driving/ZAV_FindCamera.h"
#include "frame/audio/IVehicleAudio.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/visuals/BodyworkParticles.h"
#include "vehicle/visuals/CarParticles.h"
#include "vehicle/visuals/FlameEngineParticles.h"
#include "vehicle/visuals/FlameParticles.h"
#include "vehicle/visuals/FlareRayCast.h"
#include "vehicle/visuals/PoliceLights.h"
#include "vehicle/visuals/SafetyCarLights.h"

namespace {

// Stands in for the car's real read-outs: the effects ask for speed and gear through the virtual
// getters and receive whatever a test last wrote. The throttle needs no override, as tests write
// the inherited forwardInput directly.
class ScriptedCarInput : public ZAV_CarInput_Quillons {
public:
    float readout = 0.0f;
    int gearNow = 1;
    float Get_CurrentSpeed() override { return readout; }
    int Get_CurrentGear() override { return gearNow; }
};

AudioClipPtr Clip(const char* name)
{
    // 44100 * 5 samples at 44100 per second make five seconds of mono. That outlasts the waits in
    // the flame test, so a source that is not playing was stopped and did not simply run out.
    return AudioClip::Create(name, 44100 * 5, 1, 44100);
}

ParticleSystem& Emitter(GameObject& parent, const char* name)
{
    auto& system = parent.engine().CreateGameObject(name, parent.transform()).AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    // The parent may already be active when the component is added, so the system is also stopped
    // and emptied here. From then on isPlaying is true because the effect under test started it.
    system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    return system;
}

}   // namespace

// The car's sound with its extra channel, the source the effects play on.
struct ExtraChannelAudio : IVehicleAudio {
    Ref<AudioSource> channel;
    AudioSource* extraSource() const override { return channel.get(); }
};

// Builds an inactive car with scripted input and an extra audio channel. A test adds its effect,
// fills in the fields and calls SetActive(true) last, so the component wakes with its references
// in place.
class CarEffects : public ::testing::Test {
protected:
    // Must stay ahead of world, whose initialiser already uses the engine; members are built in
    // the order they are declared.
    GameHarness game;
    PhysicsWorld& world = AddPhysics(game.engine());
    GameObject* car = nullptr;
    ScriptedCarInput* input = nullptr;
    AudioSource* extra = nullptr;

    CarEffects()
    {
        AddAudio(game.engine(), MakeNullAudioBackend());
        AddTweenEngine(game.engine());
        car = &game.engine().CreateGameObject("Car");
        car->SetActive(false);
        input = &car->AddComponent<ScriptedCarInput>();
        GameObject& sound = game.engine().CreateGameObject("Sound", car->transform());
        auto& audio = sound.AddComponent<ExtraChannelAudio>();
        extra = &sound.AddComponent<AudioSource>();
        audio.channel = *extra;
        // Silent at the start, so a playing channel means that an effect used it.
        extra->playOnAwake = false;
    }
};

TEST_F(CarEffects, AShortFullThrottleOnlyStartsTheFlameAndLiftingBringsTheIdleBackSilently)
{
    auto& flame = car->AddComponent<FlameEngineParticles>();
    // The flame burns after one second of full throttle: the 0.5 s below stay short of that, the
    // later 1.2 s go past it.
    flame.delay = 1.0f;
    flame._startSound = Clip("exhaust_flame_start");
    flame._combustionSound = Clip("exhaust_flame_loop");
    flame._stopSound = Clip("exhaust_flame_stop");
    ParticleSystem& idle = Emitter(*car, "Idle");
    ParticleSystem& combustion = Emitter(*car, "Combustion");
    flame._idleEmitter = &idle;
    flame._combustionEmitter = &combustion;
    car->SetActive(true);
    game.frames(1);
    input->readout = 6.0f;
    input->forwardInput = 1.0f;
    game.seconds(0.5);
    ASSERT_EQ(extra->clip(), flame._startSound);
    EXPECT_TRUE(extra->isPlaying());
    EXPECT_FALSE(combustion.isPlaying());
    // Half throttle already counts as lifting; the pedal need not come all the way back.
    input->forwardInput = 0.5f;
    game.frames(1);
    EXPECT_TRUE(idle.isPlaying());
    EXPECT_FALSE(extra->isPlaying()) << "no stop sound for a flame that never burnt";

    input->forwardInput = 1.0f;
    game.seconds(1.2);
    EXPECT_EQ(extra->clip(), flame._combustionSound);
    EXPECT_TRUE(extra->loop);
    EXPECT_TRUE(combustion.isPlaying());
    EXPECT_FALSE(idle.isPlaying());
    input->forwardInput = 0.0f;
    game.frames(1);
    EXPECT_TRUE(extra->isPlaying()) << "the stop sound";
    // The clip that plays now must not loop, or the stop sound would go on for as long as the car
    // idles.
    EXPECT_FALSE(extra->loop);
    EXPECT_TRUE(idle.isPlaying());
}

TEST_F(CarEffects, LiftingAboveThirtyFiresAtMostOneLongBurstUntilTheThrottleIsPressedAgain)
{
    auto& backfire = car->AddComponent<FlameParticles>();
    // Takes chance out of it, so the counts below depend on speed, throttle and cooldown alone.
    backfire.flameProbability = 1.0f;
    ParticleSystem& flame = Emitter(*car, "Backfire");
    backfire.flameParticles.emplace_back(&flame);
    car->SetActive(true);
    input->readout = 31.0f;
    input->forwardInput = 1.0f;
    game.frames(2);
    // Lifts the throttle by 0.1 a time and counts the lifts that show a flame one frame later. The
    // 0.6 s wait lets a burst end before the next look; otherwise one burst could be counted
    // twice. Four lifts go from 1.0 to 0.6, so each is a real drop.
    const auto liftAndCount = [&](int lifts) {
        int bursts = 0;
        for (int i = 0; i < lifts; ++i) {
            input->forwardInput -= 0.1f;
            game.frames(1);
            if (flame.isPlaying()) ++bursts;
            game.seconds(0.6);
        }
        return bursts;
    };
    EXPECT_EQ(liftAndCount(4), 1);
    input->forwardInput = 1.0f;
    // The component compares frames, so it needs one with the throttle back at 1.0 before the next
    // drop.
    game.frames(1);
    EXPECT_EQ(liftAndCount(4), 1) << "pressing again ends the cooldown";
    input->readout = 29.0f;
    // Pressing again clears the cooldown first, so the zero count below comes from the speed of 29
    // and not from an earlier burst.
    input->forwardInput = 1.0f;
    game.frames(1);
    EXPECT_EQ(liftAndCount(2), 0) << "too slow";
}

TEST_F(CarEffects, AnUpshiftFiresAShortBurstAboutHalfTheTime)
{
    auto& backfire = car->AddComponent<FlameParticles>();
    ParticleSystem& flame = Emitter(*car, "Backfire");
    backfire.flameParticles.emplace_back(&flame);
    car->SetActive(true);
    game.frames(1);
    int bursts = 0;
    for (int shift = 0; shift < 200; ++shift) {
        // Back to second gear, with a frame for the component to notice, so that the change to
        // third is an upshift in every round.
        input->gearNow = 2;
        game.frames(1);
        input->gearNow = 3;
        game.frames(1);
        if (flame.isPlaying()) ++bursts;
        // Longer than the 0.2 s burst, so a flame seen in the next round belongs to the next
        // shift.
        game.seconds(0.25);
        EXPECT_FALSE(flame.isPlaying()) << "the short burst ends after 0.2 s";
    }
    // At even odds 200 shifts give 100 bursts on average with a standard deviation of about 7. The
    // limits lie 30 away, more than four deviations, so an honest random run practically never
    // fails.
    EXPECT_GT(bursts, 70);
    EXPECT_LT(bursts, 130);
}

TEST_F(CarEffects, ThePoliceBarPausesDarkWithTheFrontLightsAndResumesWhereItStopped)
{
    auto& status = car->AddComponent<CarStatus_ActionPhase>();
    GameObject& front = game.engine().CreateGameObject("FrontLights", car->transform());
    status.frontLights = &front;
    auto& bar = car->AddComponent<PoliceLights>();
    std::vector<Renderer*> lamps;
    for (const char* name : {"Red", "Blue", "White"}) {
        auto& lamp = game.engine().CreateGameObject(name, car->transform()).AddComponent<MeshRenderer>();
        lamps.push_back(&lamp);
        // Half a second per lamp makes a full round of 1.5 s.
        bar.lightSteps.push_back({&lamp, 0.5f});
    }
    car->SetActive(true);
    game.frames(1);
    status.SetFrontLights(true);
    // One digit per lamp in the order red, blue, white: \"010\" means that blue alone is lit.
    const auto lit = [&] {
        std::string pattern;
        for (const Renderer* lamp : lamps) pattern += lamp->enabled() ? '1' : '0';
        return pattern;
    };
    // Red takes the first 0.5 s, which leaves the bar 0.2 s into the blue step.
    game.seconds(0.7);
    EXPECT_EQ(lit(), "010");
    status.FrontLightsChanged.Raise(false);
    EXPECT_EQ(lit(), "000");
    // Longer than a full round, so a sequence that kept running in the dark would have lit some
    // lamp again and moved on from the blue step.
    game.seconds(2.0);
    EXPECT_EQ(lit(), "000") << "paused";
    status.FrontLightsChanged.Raise(true);
    // 0.3 s finish the blue step and 0.2 s fall into the white one. A bar that began again at red
    // could not have reached white by now.
    game.seconds(0.5);
    EXPECT_EQ(lit(), "001") << "the blue step had 0.3 s left, then the white one";
}

TEST_F(CarEffects, AFlareBlockedWithinTwoMetresHidesAndIsCheckedAtMostEveryTenthOfASecond)
{
    car->AddComponent<CarStatus_ActionPhase>();
    GameObject& scene = game.engine().CreateGameObject("ZAV_FindCamera");
    auto& finder = scene.AddComponent<ZAV_FindCamera>();
    Camera& camera = game.engine().CreateGameObject("Camera", scene.transform()).AddComponent<Camera>();
    // The lamp sits at the origin, so its line of sight to the camera runs 10 m along z, and the
    // wall is placed across it.
    camera.transform().SetPosition(Vector3(0, 0, 10));
    finder.zavCam = &camera;
    GameObject& lamp = game.engine().CreateGameObject("HeadLamp", car->transform());
    auto& glow = lamp.AddComponent<MeshRenderer>();
    auto& flare = lamp.AddComponent<FlareRayCast>();
    flare.renders.emplace_back(&glow);
    car->SetActive(true);
    game.frames(2);
    // The flare takes its camera from the finder, not from the test. Without it there would be no
    // line to check, so go no further.
    ASSERT_EQ(flare.cam.get(), &camera);
    GameObject& wall = game.engine().CreateGameObject("Wall");
    // The wall is 0.2 m thick, so its near face is 1.4 m from the lamp, inside the 2 m that count.
    wall.transform().SetPosition(Vector3(0, 0, 1.5f));
    wall.AddComponent<BoxCollider>().SetSize(Vector3(4, 4, 0.2f));
    game.frames(3);   // the wall takes part in the world
    int framesHidden = 0;
    // Counts the frames until the glow goes out and gives up after 12, so a flare that never hides
    // fails the check below rather than hanging.
    for (int i = 0; i < 12 && glow.enabled(); ++i) {
        game.frames(1);
        ++framesHidden;
    }
    EXPECT_FALSE(glow.enabled());
    // A tenth of a second is six frames at 60 per second; two more allow for where in the interval
    // the wall appeared.
    EXPECT_LE(framesHidden, 8);
    // The wall still stands between lamp and camera, now with its near face at 2.9 m, so distance
    // is what brings the glow back.
    wall.transform().SetPosition(Vector3(0, 0, 3.0f));
    game.seconds(0.5);
    EXPECT_TRUE(glow.enabled()) << "beyond 2 m the wall does not count";
}

TEST_F(CarEffects, DustOnlyAboveTenMetresPerSecondAndSparksAndDebrisWhileTheContactLasts)
{
    auto& status = car->AddComponent<CarStatus_ActionPhase>();
    car->AddComponent<Rigidbody>().SetUseGravity(false);
    car->SetActive(true);
    GameObject& effects = game.engine().CreateGameObject("CarParticles");
    auto& particles = effects.AddComponent<CarParticles>();
    ParticleSystem& dust = Emitter(effects, "Dust");
    ParticleSystem& sparks = Emitter(effects, "Sparks");
    ParticleSystem& debris = Emitter(effects, "Debris");
    auto& bodywork = debris.gameObject().AddComponent<BodyworkParticles>();
    particles.dustParticleSystem = &dust;
    particles.sparksParticleSystem = &sparks;
    particles.bodyworkParticles = &bodywork;
    // Init moves the systems under the car, so their references must be set before it is called.
    particles.Init(&status);
    EXPECT_EQ(dust.transform().parent(), &car->transform()) << "the particles ride with the car";
    struct Case { float speed; bool particles; };
    for (const Case c : {Case{8.0f, false}, Case{12.0f, true}}) {
        SCOPED_TRACE(c.speed);
        ContactPoint contact;
        contact.point = Vector3(0, 0.5f, 2);
        contact.normal = Vector3(0, 0, -1);
        Collision collision;
        collision.contacts = std::span<const ContactPoint>(&contact, 1);
        // The velocity runs straight along the contact normal, so the whole speed counts as
        // impact: 8 m/s stays below the limit of 10, 12 m/s passes it.
        collision.relativeVelocity = Vector3(0, 0, -c.speed);
        particles.CollisionEnter(collision);
        EXPECT_EQ(dust.isPlaying(), c.particles);
        // The phases do different work: the first touch raises dust, the lasting contact adds
        // sparks and debris, and the exit clears the stored impact speed.
        particles.CollisionStay(collision);
        EXPECT_EQ(sparks.isPlaying(), c.particles);
        EXPECT_EQ(debris.isPlaying(), c.particles);
        particles.CollisionExit(collision);
        EXPECT_EQ(particles.impactVelocity, 0.0f);
        // A system left playing would look like a reaction to the next case.
        for (ParticleSystem* system : {&dust, &sparks, &debris}) system->Stop(true);
    }
    // Destroying a game object takes its children with it, so the systems must be back under their
    // own object before the car goes.
    particles.Deinitialize();
    EXPECT_EQ(dust.transform().parent(), &effects.transform()) << "released before the car is deleted";
    EXPECT_EQ(debris.transform().parent(), &effects.transform());
}

TEST_F(CarEffects, TheSafetyCarBarChasesWhileTheLightsAreOnAndAnEmptyBarNeverStallsTheFrame)
{
    auto& status = car->AddComponent<CarStatus_ActionPhase>();
    auto& bar = car->AddComponent<SafetyCarLights>();
    // A bar without lamps has no step to wait on. It runs beside the filled one, and the frames
    // below coming to an end at all is part of the check.
    auto& empty = car->AddComponent<SafetyCarLights>();
    bar.sequenceFrequency = 0.5f;
    std::vector<GameObject*> lamps;
    for (const char* name : {"A", "B", "C"}) {
        GameObject& lamp = game.engine().CreateGameObject(name, car->transform());
        // Lamps start dark, so any that is lit was switched on by the bar. This bar toggles whole
        // objects, which is why lit() reads activeSelf here.
        lamp.SetActive(false);
        lamps.push_back(&lamp);
        bar.secuenceLights.emplace_back(&lamp);
    }
    car->SetActive(true);
    game.frames(1);
    const auto lit = [&] {
        std::string pattern;
        for (const GameObject* lamp : lamps) pattern += lamp->activeSelf() ? '1' : '0';
        return pattern;
    };
    status.FrontLightsChanged.Raise(true);
    game.frames(1);
    // Samples are as far apart as the steps, 0.5 s, so each sees the next lamp; the fourth shows
    // the chase wrapping round to the first.
    const char* expected[] = {"100", "010", "001", "100"};
    for (const char* pattern : expected) {
        game.seconds(0.5);
        EXPECT_EQ(lit(), pattern);
    }
    // Having no lamps does not keep the sequence from counting as active.
    EXPECT_TRUE(empty._isSequenceActive);
    status.FrontLightsChanged.Raise(false);
    game.frames(1);
    EXPECT_EQ(lit(), "000");
    EXPECT_FALSE(bar._isSequenceActive);
}
