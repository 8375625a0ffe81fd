/*
 * Simulates particles on the CPU and hands the live ones to the renderer. Simulate moves the
 * existing particles first and then emits, so a particle born in a step is not aged by it. Play,
 * Stop and Pause mostly set flags that Simulate and StepEmission read later. Emission by rate, by
 * burst and by direct call all ends in Spawn, which draws from the system's own random generator,
 * so the order of the draws is part of the result. The renderer component looks up the system on
 * its own object and reads its particle list in place.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/rendering/color_bytes.h"

namespace {

constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};

// Looks up a value in keys that must be sorted by rising time: the first key not before the asked
// time ends the stretch to mix over. Times outside the keys take the first or last value. Keys (0,
// 2) and (0.5, 4) asked at 0.25 give t = 0.5 and so 3.
template <class Value, class Mix>
Value EvaluateKeys(const std::vector<std::pair<float, Value>>& keys, float time, Value fallback, Mix mix)
{
    if (keys.empty()) return fallback;
    if (time <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Two keys at the same time make a step: at that time the first one's value holds, just
        // after it the second one's.
        if (time <= keys[i].first) {
            const float span = keys[i].first - keys[i - 1].first;
            const float t = span > 0.0f ? (time - keys[i - 1].first) / span : 1.0f;
            return mix(keys[i - 1].second, keys[i].second, t);
        }
    }
    return keys.back().second;
}

}  // namespace

// Only TwoConstants uses pick: constantMin 2, constant 6 and pick 0.25 give 3. A curve without
// keys gives 0 whatever its multiplier.
float MinMaxCurve::Evaluate(float time, float pick) const
{
    switch (mode) {
        case ParticleSystemCurveMode::Constant: return constant;
        case ParticleSystemCurveMode::TwoConstants: return Mathf::Lerp(constantMin, constant, pick);
        case ParticleSystemCurveMode::Curve: {
            std::vector<std::pair<float, float>> keys;
            keys.reserve(curve.size());
            for (const Vector2& key : curve) keys.emplace_back(key.x, key.y);
            return curveMultiplier * EvaluateKeys(keys, time, 0.0f, Mathf::LerpUnclamped);
        }
    }
    // Reached only by a mode outside the three cases, which then acts as a constant.
    return constant;
}

// Colour and alpha have separate key lists with their own times, so each is looked up by itself. A
// missing list gives white or alpha 1, which leaves the start colour unchanged when CurrentColor
// multiplies by it.
Color ColorOverLifetime::Evaluate(float time) const
{
    const auto mixColor = [](Color a, Color b, float t) {
        return Color{Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), 1.0f};
    };
    Color color = EvaluateKeys(colorKeys, time, Color::white(), mixColor);
    color.a = EvaluateKeys(alphaKeys, time, 1.0f, Mathf::LerpUnclamped);
    return color;
}

template <class Visit>
void ParticleSystem::ForEachInTree(bool withChildren, Visit visit)
{
    if (!withChildren) {
        visit(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) visit(*system);
}

// A paused system only goes on, with its clock, delay and carry as they were, and a playing one is
// left alone. A fresh start resets those three but keeps particles still in flight from an earlier
// run.
void ParticleSystem::Play(bool withChildren)
{
    ForEachInTree(withChildren, [](ParticleSystem& system) {
        if (system.paused) {
            system.paused = false;
            return;
        }
        if (system.playing) return;
        system.playing = true;
        // Kept apart from playing: when a cycle that does not loop ends, emitting turns false at
        // once, while playing stays true until the last particle has died.
        system.emitting = true;
        system.systemTime = 0.0f;
        system.delayLeft = system.main.startDelay;
        system.emitCarry = 0.0f;
    });
}

// Without clearing, the particles live out their time, since Simulate moves them whether or not
// the system plays. The pause must be lifted for that, because Simulate does nothing while paused.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    ForEachInTree(withChildren, [behavior](ParticleSystem& system) {
        system.playing = false;
        system.paused = false;
        system.emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForEachInTree(withChildren, [](ParticleSystem& system) {
        // A stopped system with particles in flight can be paused too. An idle, empty one must not
        // get the flag, or the next Play would only take it off instead of starting.
        if (system.playing || !system.particles.empty()) system.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEachInTree(withChildren, [](ParticleSystem& system) { system.particles.clear(); });
}

// The same seed followed by the same calls repeats the same particles. A seed of 0 counts as not
// set, and OnEnable replaces it.
void ParticleSystem::SetRandomSeed(std::uint32_t value)
{
    seed = value;
    random.seed(value);
}

float ParticleSystem::Random01()
{
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
}

// Share of the cycle that has passed, from 0 to 1, at which the start curves are read. A duration
// of zero or less gives 0 instead of a division by zero.
float ParticleSystem::NormalizedTime() const
{
    return main.duration > 0.0f ? Mathf::Clamp01(systemTime / main.duration) : 0.0f;
}

void ParticleSystem::Emit(int count)
{
    Emit(EmitParams{}, count);
}

// Works whether or not the system is playing. A count of zero or less spawns nothing, and once the
// list is full the remaining rounds have no effect.
void ParticleSystem::Emit(const EmitParams& params, int count)
{
    for (int i = 0; i < count; ++i) Spawn(params);
}

// Builds one particle from the shape and the start curves, with params replacing single values.
// The argument of value_or is computed even when it is not used, so an override does not shift the
// random draws of later particles. A full list returns before any draw. An overriding position or
// velocity is stored as given, without conversion to the simulation space.
void ParticleSystem::Spawn(const EmitParams& params)
{
    if (static_cast<int>(particles.size()) >= main.maxParticles) return;
    Vector3 position;
    Vector3 direction = Vector3::forward();
    if (shape.enabled) {
        switch (shape.shape) {
            case ParticleShape::None: break;
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                // An even z with an even turn spreads directions evenly over the sphere; z = 0.6
                // gives a ring of radius 0.8. The hemisphere folds the lower half over to positive
                // z.
                const float z = Random01() * 2.0f - 1.0f;
                const float turn = Random01() * 2.0f * Mathf::kPI;
                const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = {ring * std::cos(turn), ring * std::sin(turn),
                             shape.shape == ParticleShape::Hemisphere ? Mathf::Abs(z) : z};
                // The distance is not corrected for volume, so particles gather towards the
                // middle: half of them start within half the radius.
                position = direction * (shape.radius * Random01());
                break;
            }
            case ParticleShape::Cone: {
                // The square root spreads points evenly over the disc: a draw of 0.25 gives reach
                // 0.5, and the inner half of the radius holds a quarter of the area.
                const float reach = std::sqrt(Random01());
                const float turn = Random01() * 2.0f * Mathf::kPI;
                const Vector2 disc{reach * std::cos(turn), reach * std::sin(turn)};
                // Particles lean outwards in proportion to their place on the disc: the middle one
                // flies straight and one on the rim at the full angle. The clamp to 89 degrees
                // keeps the tangent finite.
                const float spread = Mathf::Tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                position = Vector3(disc.x, disc.y, 0.0f) * shape.radius;
                direction = Vector3(disc.x * spread, disc.y * spread, 1.0f).normalized();
                break;
            }
            case ParticleShape::Box:
                position = Vector3::Scale(shape.boxSize, {Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f});
                break;
        }
    }
    // Shapes are laid out in the object's own space. World particles are converted once, at birth,
    // and then no longer follow the object; local ones are converted when drawn.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        position = transform().TransformPoint(position);
        direction = transform().TransformDirection(direction);
    }
    // StepEmission moves systemTime only after emitting, so all particles of one span read the
    // curves at the span's start.
    const float time = NormalizedTime();
    Particle particle;
    particle.startLifetime = params.startLifetime.value_or(main.startLifetime.Evaluate(time, Random01()));
    particle.remainingLifetime = particle.startLifetime;
    const float speed = main.startSpeed.Evaluate(time, Random01()) * main.startSpeedMultiplier;
    particle.position = params.position.value_or(position);
    particle.velocity = params.velocity.value_or(direction * speed);
    particle.startSize = params.startSize.value_or(main.startSize.Evaluate(time, Random01()));
    particle.rotation = params.rotation.value_or(main.startRotation.Evaluate(time, Random01()));
    particle.angularVelocity = params.angularVelocity.value_or(0.0f);
    particle.startColor = params.startColor.value_or(rendering::ToColor32(main.startColor));
    particle.randomSeed = params.randomSeed.value_or(static_cast<std::uint32_t>(random()));
    if (particle.remainingLifetime > 0.0f) particles.push_back(particle);
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const
{
    const std::size_t count = std::min(buffer.size(), particles.size());
    std::copy_n(particles.begin(), count, buffer.begin());
    return static_cast<int>(count);
}

// Dead particles are skipped and do not count towards the maximum. The values must not be a view
// of this system's own list, which is cleared before they are read.
void ParticleSystem::SetParticles(std::span<const Particle> values)
{
    particles.clear();
    for (const Particle& particle : values) {
        if (static_cast<int>(particles.size()) >= main.maxParticles) break;
        if (particle.remainingLifetime > 0.0f) particles.push_back(particle);
    }
}

Color ParticleSystem::CurrentColor(const Particle& particle) const
{
    Color color = rendering::ToColor(particle.startColor);
    if (!colorOverLifetime.enabled || particle.startLifetime <= 0.0f) return color;
    // Age runs from 0 at birth to 1 at death: with 2 of 5 seconds left it is 0.6.
    const Color over = colorOverLifetime.Evaluate(1.0f - particle.remainingLifetime / particle.startLifetime);
    return {color.r * over.r, color.g * over.g, color.b * over.b, color.a * over.a};
}

void ParticleSystem::Simulate(float deltaTime)
{
    if (paused || deltaTime <= 0.0f) return;
    const float step = deltaTime * main.simulationSpeed;
    StepParticles(step);
    if (playing) StepEmission(step);
    const bool cycleOver = !main.loop && systemTime >= main.duration;
    if (playing && cycleOver && particles.empty()) playing = false;
}

void ParticleSystem::StepParticles(float step)
{
    Vector3 gravity = kGravity * main.gravityModifier;
    // Local particles are stored in the object's frame, so gravity is turned into it; otherwise
    // they would fall sideways under a tilted object.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    const LimitVelocityOverLifetime& limit = limitVelocityOverLifetime;
    for (Particle& particle : particles) {
        particle.remainingLifetime -= step;
        // Moving by the mean of the old and new velocity keeps a thrown particle's arc exact under gravity at any
        // frame rate.
        const Vector3 before = particle.velocity;
        particle.velocity += gravity * step;
        const float speed = particle.velocity.magnitude();
        if (limit.enabled && speed > limit.limit && speed > 0.0f) {
            // Each step takes off a share of the excess, whatever the step's length: speed 10,
            // limit 4 and dampen 0.5 give 7.
            const float slowed = speed - (speed - limit.limit) * Mathf::Clamp01(limit.dampen);
            particle.velocity *= slowed / speed;
        }
        particle.position += (before + particle.velocity) * (0.5f * step);
        particle.rotation += particle.angularVelocity * step;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });
}

// Spends the step on the start delay first and then on the cycle, cut at each cycle end. With
// duration 2, clock 1.5 and a step of 1, a looping system emits for 1.5 to 2 and then for 0 to
// 0.5.
void ParticleSystem::StepEmission(float step)
{
    if (delayLeft > 0.0f) {
        delayLeft -= step;
        if (delayLeft > 0.0f) return;
        // What overshoots the delay goes to emission: 0.1 left and a step of 0.25 leave 0.15.
        step = -delayLeft;
        delayLeft = 0.0f;
    }
    // The floor lets the loop below advance; with a duration of zero, a looping system would never
    // use up its step.
    const float duration = std::max(main.duration, 0.0001f);
    const auto emitSpan = [this, duration](float from, float to) {
        if (!emitting || !emission.enabled || to <= from) return;
        // Fractions of a particle carry over between steps: rate 10 at steps of 0.016 adds 0.16
        // each time, so the seventh step reaches 1.12, emits one and keeps 0.12.
        emitCarry += emission.rateOverTime.Evaluate(from / duration, Random01()) * (to - from);
        const int whole = static_cast<int>(emitCarry);
        emitCarry -= static_cast<float>(whole);
        Emit(whole);
        for (const ParticleBurst& burst : emission.bursts) {
            // The span includes its start but not its end, so a burst on the border of two steps
            // fires once.
            if (burst.time >= from && burst.time < to) Emit(burst.count);
        }
    };
    float remaining = step;
    while (remaining > 0.0f && emitting) {
        const float until = std::min(duration, systemTime + remaining);
        emitSpan(systemTime, until);
        remaining -= until - systemTime;
        systemTime = until;
        if (systemTime < duration) break;
        if (!main.loop) {
            emitting = false;
            break;
        }
        systemTime = 0.0f;
    }
}

void ParticleSystem::OnEnable()
{
    // Gives each unseeded system its own sequence. The multiplier is odd, so even with wrapping
    // arithmetic different ids give different seeds.
    if (seed == 0) SetRandomSeed(static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u + 1u);
    if (RenderWorld* world = RenderWorld::Of(engine())) world->Add(*this);
    // Starts by itself only the first time it is enabled. Children are left out because each
    // starts from its own OnEnable and its own setting.
    if (main.playOnAwake && !autoPlayed) {
        autoPlayed = true;
        Play(false);
    }
}

void ParticleSystem::OnDisable()
{
    if (RenderWorld* world = RenderWorld::Of(engine())) world->Remove(*this);
}

// Box around the live positions, grown by the largest start size so that particles at the edge are
// not culled too early. Local positions need the object's matrix, world ones are ready as they
// are.
Bounds ParticleSystemRenderer::bounds() const
{
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->liveParticles().empty()) return Renderer::bounds();
    const auto& live = system->liveParticles();
    Vector3 low = live.front().position, high = low;
    float size = 0.0f;
    for (const Particle& particle : live) {
        low = Vector3::Min(low, particle.position);
        high = Vector3::Max(high, particle.position);
        size = std::max(size, particle.startSize);
    }
    Bounds box;
    box.SetMinMax(low, high);
    box.Expand(size);
    if (system->main.simulationSpace == ParticleSystemSimulationSpace::World) return box;
    return TransformBounds(transform().localToWorldMatrix(), box);
}

void ParticleSystemRenderer::CollectDrawItems(std::vector<DrawItem>& out) const
{
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->liveParticles().empty()) return;
    DrawItem item = BaseItem(0);
    item.kind = DrawKind::Particles;
    if (system->main.simulationSpace == ParticleSystemSimulationSpace::World) item.localToWorld = Matrix4x4::identity();
    // The item points into the system's own list, so it must be drawn before that list changes.
    // World positions get an identity matrix, or the object's transform would be applied twice.
    item.particles = system->liveParticles().data();
    item.particleCount = system->particleCount();
    item.particleSystem = system;
    out.push_back(item);
}
