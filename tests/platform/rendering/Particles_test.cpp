/*
 * Drives particle systems through a headless engine and checks how many particles are alive, how
 * they move and which colours a draw carries. Tests build a system with MakeSystem, adjust its
 * modules, then step time through the harness, because emission over time, ageing and drawing
 * happen as frames pass. Counts that come from a rate are checked to within one particle. Where an
 * exact count matters, the rate is zero and the particles come from a burst or from Emit.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace {

// GoogleTest builds a new object for each test, so the RenderFixture base gives each one its own
// engine, backend and render world, and no particles carry over.
struct Particles : ::testing::Test, RenderFixture {
    // The component is already playing when its settings are written, so callers finish
    // configuring it before they step the first frame. A rate of 0 leaves bursts and Emit as the
    // only sources of particles.
    ParticleSystem& MakeSystem(float rate, float lifetime, bool loop = true, float duration = 5.0f)
    {
        GameObject& object = engine().CreateGameObject("Sparks");
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.main.startLifetime = lifetime;
        system.main.loop = loop;
        system.main.duration = duration;
        system.emission.rateOverTime = rate;
        return system;
    }
};

}  // namespace

TEST_F(Particles, EmitAtTheirRateAndDieAfterTheirLifetime)
{
    ParticleSystem& system = MakeSystem(10.0f, 1.0f);
    EXPECT_TRUE(system.isPlaying());   // plays on awake
    harness.seconds(0.5);
    // 10 per second for 0.5 s makes 5; the margin of one allows for a particle due right at a
    // frame boundary.
    EXPECT_NEAR(system.particleCount(), 5, 1);
    harness.seconds(2.0);
    // After 2.5 s about 25 particles have been emitted and the first 15 have outlived their one
    // second, which leaves 10.
    EXPECT_NEAR(system.particleCount(), 10, 1);   // a steady state of rate x lifetime

    // Without arguments Stop only ends emission. isPlaying turns false at once, while isStopped
    // waits until the count has reached zero.
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    EXPECT_FALSE(system.isStopped());   // the last particles live out their time
    harness.seconds(0.5);
    EXPECT_GT(system.particleCount(), 0);
    // 0.5 + 0.6 = 1.1 s since Stop, so even the particle emitted last is past its 1 s lifetime.
    harness.seconds(0.6);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isStopped());
}

TEST_F(Particles, OneShotSystemEndsAfterItsDurationAndLastParticle)
{
    // The particles live 0.5 s but the cycle lasts 1 s, which leaves a stretch where the system is
    // empty and still playing.
    ParticleSystem& system = MakeSystem(0.0f, 0.5f, false, 1.0f);
    system.emission.bursts = {{0.0f, 12}};
    harness.frames(1);
    EXPECT_EQ(system.particleCount(), 12);
    harness.seconds(0.6);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isPlaying());    // the cycle is not over yet
    // By now a little over 1.1 s have passed, beyond the 1 s duration, and no particle is left to
    // wait for, so playing and stopped change together.
    harness.seconds(0.5);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.isStopped());
    // Play on a finished system starts a new cycle from time 0; if the old time ran on, the burst
    // at 0 would not fire again.
    system.Play();
    harness.frames(1);
    EXPECT_EQ(system.particleCount(), 12);
}

TEST_F(Particles, PauseFreezesAndStopWithClearEmpties)
{
    // The system runs for only 0.7 s in total and particles live 2 s, so none dies of age and the
    // count changes only through emission or clearing.
    ParticleSystem& system = MakeSystem(20.0f, 2.0f);
    harness.seconds(0.5);
    system.Pause();
    const int frozen = system.particleCount();
    // GetParticles fills the storage it is given, so the vector needs its full size beforehand.
    std::vector<Particle> before(static_cast<std::size_t>(frozen));
    system.GetParticles(before);
    // A running system would add about 20 particles in this second.
    harness.seconds(1.0);
    EXPECT_TRUE(system.isPaused());
    EXPECT_FALSE(system.isPlaying());
    ASSERT_EQ(system.particleCount(), frozen);
    std::vector<Particle> after(static_cast<std::size_t>(frozen));
    system.GetParticles(after);
    EXPECT_EQ(after[0].position, before[0].position);
    // Play also resumes from a pause: 0.2 s at 20 per second adds about 4 to the frozen count.
    system.Play();
    harness.seconds(0.2);
    EXPECT_GT(system.particleCount(), frozen);
    // The clearing stop empties the system at once, with no frame in between, unlike the plain
    // Stop in the first test.
    system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(Particles, ExplicitEmitMovesWithVelocityAndGravity)
{
    ParticleSystem& system = MakeSystem(0.0f, 5.0f);
    system.main.gravityModifier = 1.0f;
    system.main.simulationSpace = ParticleSystemSimulationSpace::World;
    EmitParams params;
    params.position = Vector3(1, 2, 3);
    params.velocity = Vector3(2, 0, 0);
    // The lifetime given here replaces the system's 5 s for this particle, which is why the age
    // below is counted back from 3.
    params.startLifetime = 3.0f;
    params.startColor = Color32{255, 128, 0, 255};
    system.Emit(params, 1);

    harness.seconds(1.0, 0.01f);
    std::vector<Particle> buffer(4);
    ASSERT_EQ(system.GetParticles(buffer), 1);
    // Taking the age from the particle itself keeps the position checks exact even if the stepped
    // time is off by a frame. At age 1 the expected place is x = 1 + 2 = 3 and y = 2 - 4.905 =
    // -2.905. Moving by the updated velocity in 0.01 s steps would miss y by about 0.05, far more
    // than the 0.001 allowed.
    const float age = 3.0f - buffer[0].remainingLifetime;
    EXPECT_NEAR(age, 1.0f, 0.02f);
    EXPECT_NEAR(buffer[0].position.x, 1.0f + 2.0f * age, 1e-3f);
    EXPECT_NEAR(buffer[0].position.y, 2.0f - 0.5f * 9.81f * age * age, 1e-3f);
    EXPECT_EQ(buffer[0].startColor.g, 128);

    buffer[0].velocity = Vector3::zero();
    buffer[1] = buffer[0];
    buffer[1].remainingLifetime = 0.0f;   // written back dead: dropped
    // The span covers two of the four buffer entries, one alive and one dead, and they replace the
    // current set rather than adding to it.
    system.SetParticles(std::span<const Particle>(buffer.data(), 2));
    EXPECT_EQ(system.particleCount(), 1);
}

TEST_F(Particles, LimitVelocityAndColourOverLifetime)
{
    ParticleSystem& system = MakeSystem(0.0f, 2.0f);
    system.limitVelocityOverLifetime = {true, 1.0f, 1.0f};
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.alphaKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    EmitParams params;
    params.velocity = Vector3(10, 0, 0);
    system.Emit(params, 1);
    // One second is half of the 2 s lifetime, so alpha has gone from 1 to 0.5, and the speed of 10
    // must have come down to the limit of 1.
    harness.seconds(1.0);
    const Particle& particle = system.liveParticles().at(0);
    EXPECT_NEAR(particle.velocity.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(system.CurrentColor(particle).a, 0.5f, 0.02f);
}

TEST_F(Particles, MaxParticlesCapsTheBuffer)
{
    ParticleSystem& system = MakeSystem(0.0f, 10.0f);
    system.main.maxParticles = 7;
    // The cap applies within the call itself: 7 of the 20 requested particles are made and the
    // rest are dropped.
    system.Emit(20);
    EXPECT_EQ(system.particleCount(), 7);
}

TEST_F(Particles, RendererDrawsTheLiveParticles)
{
    AddCamera("Camera");
    ParticleSystem& system = MakeSystem(0.0f, 10.0f);
    // No shape and no start speed keep the particles at the object's own position, in front of the
    // camera.
    system.shape.enabled = false;
    system.main.startSpeed = 0.0f;
    auto& renderer = system.gameObject().AddComponent<ParticleSystemRenderer>();
    renderer.SetSharedMaterial(std::make_shared<Material>(world->shaders().Find("Particles/Standard Unlit")));
    system.Emit(3);
    harness.frames(1);
    // The whole system goes out as one draw that carries its particle count, not as one draw per
    // particle.
    ASSERT_EQ(ViewOf("Camera")->draws.size(), 1u);
    EXPECT_EQ(ViewOf("Camera")->draws[0].kind, DrawKind::Particles);
    EXPECT_EQ(ViewOf("Camera")->draws[0].particleCount, 3);
}

// What the backend is handed is each particle's colour of the moment: its own start colour through the colour
// over lifetime, times the material's "_Tint".
TEST_F(Particles, DrawsCarryEachParticlesColourOfTheMomentTimesTheTint)
{
    AddCamera("Camera");
    ParticleSystem& system = MakeSystem(0.0f, 2.0f);
    system.main.simulationSpace = ParticleSystemSimulationSpace::World;
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.colorKeys = {{0.0f, Color::red()}, {1.0f, Color::blue()}};
    system.colorOverLifetime.alphaKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    auto material = std::make_shared<Material>(world->shaders().Find("Particles/Standard Unlit"));
    // The tint halves red only. At the start red gives 1 x 0.5 = 0.5; at half life the mix (0.5,
    // 0, 0.5) becomes (0.25, 0, 0.5) with alpha 0.5.
    material->SetColor("_Tint", Color(0.5f, 1.0f, 1.0f, 1.0f));
    system.gameObject().AddComponent<ParticleSystemRenderer>().SetSharedMaterial(material);
    EmitParams params;
    params.velocity = Vector3::zero();
    params.startColor = Color32(255, 255, 255, 255);
    system.Emit(params, 1);
    // 128 / 255 is about 0.5, so this particle's alpha is half of the first one's at both moments.
    // It goes second, and the draw is expected to list colours in the order of emission.
    params.startColor = Color32(255, 255, 255, 128);
    system.Emit(params, 1);

    struct Moment { double seconds; Color white; Color halfAlpha; };
    const Moment moments[] = {
        {0.0, {0.5f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f, 0.5f}},
        {1.0, {0.25f, 0.0f, 0.5f, 0.5f}, {0.25f, 0.0f, 0.5f, 0.25f}},
    };
    for (const Moment& moment : moments) {
        // A view is recorded only when a frame runs, so the moment at 0 s still needs one; the
        // little ageing it brings fits within the 0.03 tolerance.
        if (moment.seconds > 0.0) harness.seconds(moment.seconds); else harness.frames(1);
        const RecordedView* view = ViewOf("Camera");
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->draws.size(), 1u);
        const std::vector<Color>& colors = view->draws[0].particleColors;
        ASSERT_EQ(colors.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const Color want = i == 0 ? moment.white : moment.halfAlpha;
            const Color got = colors[static_cast<std::size_t>(i)];
            EXPECT_NEAR(got.r, want.r, 0.03f) << "at " << moment.seconds << " s, particle " << i;
            EXPECT_NEAR(got.g, want.g, 0.03f) << "at " << moment.seconds << " s, particle " << i;
            EXPECT_NEAR(got.b, want.b, 0.03f) << "at " << moment.seconds << " s, particle " << i;
            EXPECT_NEAR(got.a, want.a, 0.03f) << "at " << moment.seconds << " s, particle " << i;
        }
    }
}
