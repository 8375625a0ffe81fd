// platform/particles.h: particle systems simulated on the CPU in every build (emission, lifetime, velocity,
// gravity, velocity limit, colour over lifetime), so particle buffers and play state are real without a device.
// A system steps once per frame after the late-frame hooks with the scaled frame delta; a paused system keeps
// its particles as they are. Particles of a local-space system move with its transform.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/renderer.h"

class RenderWorld;

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startSize = 1.0f;
    float rotation = 0.0f;          // degrees
    float angularVelocity = 0.0f;   // degrees per second
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    Color32 startColor;
    std::uint32_t randomSeed = 0;
};

enum class ParticleSystemCurveMode { Constant, TwoConstants, Curve };

// A value that is one constant, a random pick between two, or a curve over the system's normalised time.
// Curve keys are (time 0..1, value), straight lines between them, times rising.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0.0f;   // also the upper bound of two constants
    float constantMin = 0.0f;
    std::vector<Vector2> curve;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}
    MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constant(max), constantMin(min) {}
    // time: the system's normalised time; pick: 0..1, chooses between two constants.
    float Evaluate(float time, float pick) const;
};

// Colour and alpha keys (time 0..1), straight lines between them; an empty list keeps the colour.
struct ColorOverLifetime {
    bool enabled = false;
    std::vector<std::pair<float, Color>> colorKeys;
    std::vector<std::pair<float, float>> alphaKeys;
    Color Evaluate(float time) const;
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleShape { None, Sphere, Hemisphere, Cone, Box };

struct ParticleMainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    MinMaxCurve startLifetime{5.0f};
    MinMaxCurve startSpeed{5.0f};
    float startSpeedMultiplier = 1.0f;
    MinMaxCurve startSize{1.0f};
    MinMaxCurve startRotation{0.0f};   // degrees
    Color startColor = Color::white();
    float gravityModifier = 0.0f;      // times (0, -9.81, 0) m/s²
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 1;
};

struct ParticleEmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime{10.0f};   // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;   // cone half angle, degrees
    Vector3 boxSize{1.0f, 1.0f, 1.0f};
};

struct LimitVelocityOverLifetime {
    bool enabled = false;
    float limit = 1.0f;    // m/s
    float dampen = 1.0f;   // share of the excess removed per step, 0..1
};

// Explicit values for one emitted particle; unset fields take the system's start values.
struct EmitParams {
    std::optional<Vector3> position;
    std::optional<Vector3> velocity;
    std::optional<float> startSize;
    std::optional<float> rotation;
    std::optional<float> angularVelocity;
    std::optional<float> startLifetime;
    std::optional<Color32> startColor;
    std::optional<std::uint32_t> randomSeed;
};

class ParticleSystem final : public Component {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    LimitVelocityOverLifetime limitVelocityOverLifetime;
    ColorOverLifetime colorOverLifetime;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Playing: started and not yet ended (a stopped system that still shows particles is not playing).
    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return paused; }
    bool isEmitting() const { return playing && !paused && emitting; }
    // Not playing and no particle left.
    bool isStopped() const { return !playing && !paused && particles.empty(); }
    float time() const { return systemTime; }
    int particleCount() const { return static_cast<int>(particles.size()); }

    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    // Copies up to buffer.size() live particles; returns how many.
    int GetParticles(std::span<Particle> buffer) const;
    // Replaces the live particles (at most maxParticles; those with no lifetime left are dropped).
    void SetParticles(std::span<const Particle> values);
    const std::vector<Particle>& liveParticles() const { return particles; }
    // A particle's colour now: its start colour through the colour-over-lifetime keys.
    Color CurrentColor(const Particle& particle) const;

    std::uint32_t randomSeed() const { return seed; }
    void SetRandomSeed(std::uint32_t value);

    // Advances the simulation; the world calls it once per frame.
    void Simulate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Visit>
    void ForEachInTree(bool withChildren, Visit visit);
    void StepParticles(float step);
    void StepEmission(float step);
    void Spawn(const EmitParams& params);
    float NormalizedTime() const;
    float Random01();

    std::vector<Particle> particles;
    std::mt19937 random;
    std::uint32_t seed = 0;
    float systemTime = 0.0f;   // seconds into the current cycle, after the start delay
    float delayLeft = 0.0f;
    float emitCarry = 0.0f;    // fractional particles owed by the emission rate
    bool playing = false;
    bool paused = false;
    bool emitting = false;
    bool autoPlayed = false;
};

// Draws the particles of the system on the same object, with its material.
class ParticleSystemRenderer final : public Renderer {
public:
    Bounds bounds() const override;
    void CollectDrawItems(std::vector<DrawItem>& out) const override;
};
