// platform/tween_handle.h: `Tween`, the caller's handle to one tween or sequence of the tween engine.
//
// A handle is a small value (engine, slot, generation), as Ref is for objects. Once its tween is killed the
// generation moves on, so the handle reads inactive for good: every control call on it is ignored and every
// query answers as for a dead tween, also after the slot was recycled for a new tween and after the tween
// engine itself is gone. A handle never dangles.
//
// Setters return the handle so they chain: engine.To(...).SetDelay(1).SetEase(Ease::OutBack).Play().
// A tween placed inside a sequence belongs to it: its timing can no longer change and it is played, paused and
// killed only through the sequence.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/color.h"
#include "platform/curves.h"
#include "platform/math.h"

class Object;
class TweenEngine;
struct TweenData;

enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

// The kinds of value a tween moves.
template <class T>
concept TweenValueType = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
                         std::same_as<T, Vector3> || std::same_as<T, Vector4> || std::same_as<T, Color> ||
                         std::same_as<T, Quaternion>;

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;

    // ---- state ----
    // Alive: created and not yet killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    // At its end, playing forwards (a complete tween stays alive unless it auto-kills).
    bool IsComplete() const;
    bool IsBackwards() const;
    bool IsSequence() const;
    // Seconds played, delay excluded; within the current loop when includeLoops is false.
    float Elapsed(bool includeLoops = true) const;
    // Infinity with endless loops and includeLoops.
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;

    // ---- settings ----
    Tween& SetDelay(float seconds);
    // loops: 1 plays once (0 counts as 1), -1 loops for ever.
    Tween& SetLoops(int loops);
    Tween& SetLoops(int loops, LoopType loopType);
    // Unset means the engine's default ease. The overshoot is also the elastic amplitude and the flash count.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float amplitude, float period);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetEase(std::function<float(float)> curve);
    // From mode: the tween runs from the given value (or from its end value) to the value the property has
    // when the tween starts; the start value is applied then, not at once. isRelative: the from value is an
    // offset from that current value. Only for tweens of that value type; refused after the tween started.
    Tween& From(bool isRelative = false);
    template <TweenValueType T>
    Tween& From(T value, bool isRelative = false);
    // Relative mode: the end value is an offset from the start value (rotations: composed after the start).
    // In from mode the relative flag of From decides instead.
    Tween& SetRelative(bool isRelative = true);
    // Rounds applied values to whole numbers (floats and vectors; ints always are).
    Tween& SetSnapping(bool snapping = true);
    Tween& SetId(int id);
    Tween& SetId(std::string id);
    // With safe mode on, a tween whose target was destroyed is killed silently at its next step.
    Tween& SetTarget(const Object& target);
    // true: driven by unscaled time (runs at time scale 0); false: by scaled game time.
    Tween& SetUpdate(bool isIndependentUpdate);
    Tween& SetAutoKill(bool autoKill = true);
    Tween& SetRecyclable(bool recyclable = true);

    // ---- callbacks (inside the tween step, main thread) ----
    Tween& OnPlay(Callback callback);           // each time it starts playing, after its delay
    Tween& OnStart(Callback callback);          // once, at its first start, after its delay
    Tween& OnUpdate(Callback callback);         // every step that moves it
    Tween& OnStepComplete(Callback callback);   // each finished loop
    Tween& OnComplete(Callback callback);       // on reaching its end playing forwards
    Tween& OnRewind(Callback callback);         // rewound, or back at its start playing backwards
    Tween& OnKill(Callback callback);           // killed, by any means

    // ---- control ----
    void Play();
    void PlayForward();
    void PlayBackwards();
    void Flip();
    void Pause();
    void TogglePause();
    // Jumps to the end. withCallbacks: the callbacks placed inside a sequence run as they are passed; the
    // tween's own completion callback runs either way. Endless loops have no end: refused.
    void Complete(bool withCallbacks = false);
    // Back to the start, paused; includeDelay: the delay plays again on the next play.
    void Rewind(bool includeDelay = true);
    // From the start, playing.
    void Restart(bool includeDelay = true);
    void Kill(bool complete = false);
    // To a time (delay excluded, loops included), paused unless andPlay.
    void Goto(float seconds, bool andPlay = false);

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class TweenEngine;
    Tween(std::uint32_t engineSlotValue, std::uint32_t engineGenerationValue, std::uint32_t slotValue,
          std::uint32_t generationValue)
        : engineSlot(engineSlotValue), engineGeneration(engineGenerationValue), slot(slotValue),
          generation(generationValue)
    {
    }
    TweenEngine* Owner() const;
    TweenData* Data() const;

    std::uint32_t engineSlot = 0;   // 0: no engine (an empty handle)
    std::uint32_t engineGeneration = 0;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};
