// platform/tween.h: the tween engine: values animated over time through a getter and a setter, sequences of
// them, and the shortcuts that animate engine objects (platform/tween_shortcuts.h for transforms; other kinds
// add theirs in their own headers on top of TweenEngine::To).
//
// The engine is an EngineSystem: it steps every playing tween once per frame in the tween slot of the frame
// (after the every-frame hooks, before the routines resume), each by the frame's scaled or unscaled delta as
// the tween asks. Tweens step in creation order; callbacks run inside that step, on the main thread. A tween
// reads its start value when it first starts (after its delay), not when it is made.
//
// Defaults for new tweens are in TweenSettings and stay settable; the ones the game relies on: nothing plays
// on creation (call Play), nothing is killed on completion (so it can be replayed), unscaled time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/color.h"
#include "platform/curves.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/tween_handle.h"
#include "platform/tween_sequence.h"
#include "platform/tween_shortcuts.h"

enum class TweenLogBehaviour : int { ErrorsOnly = 0, Default = 1, Verbose = 2 };   // Default: warnings too

struct TweenSettings {
    bool recycleTweens = true;   // killed tweens' storage is kept for new ones (handles stay safe either way)
    bool safeMode = true;        // a tween whose target was destroyed is killed silently
    TweenLogBehaviour logBehaviour = TweenLogBehaviour::Default;
    bool autoPlayTweens = false;
    bool autoPlaySequences = false;
    bool autoKill = false;
    bool isIndependentUpdate = true;   // unscaled time: interface animation runs in pause and slow motion
    Ease defaultEase = Ease::OutQuad;
    float defaultOvershootOrAmplitude = 1.70158f;
    float defaultPeriod = 0.0f;
    LoopType defaultLoopType = LoopType::Restart;
};

// Room reserved up front, so building many tweens does not reallocate the engine's tables.
inline constexpr int kDefaultTweenCapacity = 50000;
inline constexpr int kDefaultSequenceCapacity = 50000;

class TweenEngine final : public EngineSystem {
public:
    explicit TweenEngine(Engine& engine, TweenSettings settings = {});
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The defaults are read when a tween is made (changing them leaves existing tweens as they are); safe mode
    // and the log behaviour apply at once.
    TweenSettings& settings() { return defaults; }
    const TweenSettings& settings() const { return defaults; }
    void SetTweensCapacity(int tweens, int sequences);
    // The random source of shakes; fixed by default so runs repeat.
    void SeedRandom(std::uint32_t seed);
    Engine& engine() const { return host; }

    // A tween of the value behind getter/setter to endValue over duration seconds. The getter's return type
    // chooses the kind: float, int, Vector2, Vector3, Vector4, Color or Quaternion (rotations take the
    // shortest way).
    template <class Getter, class Setter>
    Tween To(Getter&& getter, Setter&& setter, std::invoke_result_t<Getter&> endValue, float duration)
    {
        using Value = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
        return ToValue(std::function<Value()>(std::forward<Getter>(getter)),
                       std::function<void(Value)>(std::forward<Setter>(setter)), endValue, duration);
    }
    Tween ToValue(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    Tween ToValue(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration);
    Tween ToValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                  float duration);
    Tween ToValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float duration);
    Tween ToValue(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 endValue,
                  float duration);
    Tween ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    Tween ToValue(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
                  float duration);

    // Shakes and punches of a 3-vector (an offset added to the value the property has when the tween starts,
    // back to it at the end). Shake: vibrato shakes per second, each direction at most randomness degrees (0..180)
    // away from the opposite of the last one, strength per axis, shrinking to nothing when fadeOut.
    // Punch: swings along punch and back, vibrato swings per second; elasticity 0..1 scales the back swing.
    // Both walk their path linearly unless another ease is set.
    Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float duration,
                int vibrato = 10, float elasticity = 1.0f);

    Sequence CreateSequence();

    // Kill every top-level tween with that id (or all); complete first when asked. Return how many.
    int KillById(int id, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);

    int ActiveTweens() const;    // alive top-level tweens and sequences
    int PlayingTweens() const;

    void OnAfterUpdate() override;

private:
    friend class Tween;
    friend class Sequence;
    struct Slot;
    class Timeline;

    template <class T>
    Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
    std::unique_ptr<TweenData> NewData(bool isSequence);
    Tween Register(std::unique_ptr<TweenData> data);
    TweenData* Find(std::uint32_t slot, std::uint32_t generation) const;
    TweenData& At(std::uint32_t slot) const;
    void Step(TweenData& tween, float delta);
    void Kill(TweenData& tween);
    void Collect();
    void Warn(std::string_view message) const;
    float NextRandom01();
    // Runs an operation that moves a tween; an exception from its getter, setter or value is reported
    // here (never thrown at the caller) and, in safe mode, kills the tween.
    template <class Operation>
    void Guarded(TweenData& tween, Operation&& operation);

    // Controls, reached through the handles.
    void Play(TweenData& tween);
    void Pause(TweenData& tween);
    void Complete(TweenData& tween, bool withCallbacks);
    void Rewind(TweenData& tween, bool includeDelay, bool fireRewind);
    void Restart(TweenData& tween, bool includeDelay);
    void Goto(TweenData& tween, float seconds, bool andPlay);
    void KillFromHandle(TweenData& tween, bool complete);
    bool Nest(TweenData& sequence, const Tween& element, double atSeconds);
    bool CanBuild(const TweenData& sequence) const;
    bool CanControl(const TweenData& tween, std::string_view what) const;
    bool CanRetime(const TweenData& tween, std::string_view what) const;
    template <class Match>
    int KillMatching(bool complete, Match&& match);

    Engine& host;
    TweenSettings defaults;
    std::uint32_t registrySlot = 0;
    std::uint32_t registryGeneration = 0;
    std::vector<Slot> slots;                         // slot 0 is never used: handles with slot 0 are empty
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> active;               // top-level tweens in creation order (lazily compacted)
    std::vector<std::uint32_t> dying;                // killed; their slots are freed after the step
    std::vector<std::unique_ptr<TweenData>> pool;    // recycled records
    std::uint32_t randomState = 0x9E3779B9u;
    bool activeDirty = false;
};

// The tween engine of this engine, added on first use.
TweenEngine& Tweens(Engine& engine);
// Adds the tween engine to the frame (once; a second call returns the first).
TweenEngine& AddTweenEngine(Engine& engine, TweenSettings settings = {});
