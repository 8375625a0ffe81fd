/*
 * Turns calls on a small handle into reads and writes of the tween record it stands for. The
 * stored numbers are resolved afresh through Owner() and Data(); when that fails, queries give a
 * neutral answer and other calls change nothing. Settings are written straight into the record,
 * but delay and loop changes need the engine's CanRetime first. Control calls need CanControl and
 * then leave the work to the engine, apart from the direction flag, which is set here. The
 * value-related settings reach the value object inside the record and depend on whether the tween
 * has started.
 */
#include "platform/tween_handle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/tween.h"
#include "platform/tween/engine_registry.h"
#include "platform/tween/tween_data.h"

namespace {
constexpr const char* kFromRefused = "Tween: From refused: the tween has started or tweens another kind of value";

// The cast matches the exact value type, so a float offered to a Vector3 tween fails, as does any
// value offered to an offset path. A started tween is refused because its Startup has already read
// the from mode. On false nothing was changed.
template <class T>
bool SetFromValue(TweenData& tween, const T& value, bool isRelative)
{
    auto* typed = dynamic_cast<GetterSetterValue<T>*>(tween.value.get());
    if (!typed || tween.started) return false;
    typed->From(value, isRelative);
    return true;
}
}  // namespace

TweenEngine* Tween::Owner() const
{
    return ResolveTweenEngine(engineSlot, engineGeneration);
}

// A non-null result also proves that the engine resolved, which is why callers use Owner() without
// a check once they hold a record.
TweenData* Tween::Data() const
{
    TweenEngine* engine = Owner();
    return engine ? engine->Find(slot, generation) : nullptr;
}

// ---- state ----

bool Tween::IsActive() const { return Data() != nullptr; }

bool Tween::IsPlaying() const
{
    const TweenData* tween = Data();
    if (!tween) return false;
    // A tween inside a sequence plays while its outermost sequence does.
    while (tween->isNested()) tween = &Owner()->At(tween->parent);
    return tween->isPlaying;
}

bool Tween::IsComplete() const
{
    const TweenData* tween = Data();
    return tween && tween->complete;
}

bool Tween::IsBackwards() const
{
    const TweenData* tween = Data();
    return tween && tween->isBackwards;
}

bool Tween::IsSequence() const
{
    const TweenData* tween = Data();
    return tween && tween->isSequence;
}

float Tween::Elapsed(bool includeLoops) const
{
    const TweenData* tween = Data();
    if (!tween) return 0.0f;
    // A loop without length cannot be divided by, so the position is returned as it stands.
    if (includeLoops || tween->duration <= 0.0f) return static_cast<float>(tween->position);
    // Handled before the floor below, which would count the last loop as passed: with a duration
    // of 2 and a position of 6 it would give 6 - 3 * 2 = 0 instead of 2.
    if (tween->complete) return tween->duration;
    // With a duration of 2 and a position of 5, two loops are passed and 1 second of the third is
    // returned.
    const double loop = std::floor(tween->position / tween->duration);
    return static_cast<float>(tween->position - loop * tween->duration);
}

float Tween::Duration(bool includeLoops) const
{
    const TweenData* tween = Data();
    if (!tween) return 0.0f;
    return includeLoops ? static_cast<float>(tween->total()) : tween->duration;
}

float Tween::Delay() const
{
    const TweenData* tween = Data();
    return tween ? tween->delay : 0.0f;
}

int Tween::Loops() const
{
    const TweenData* tween = Data();
    return tween ? tween->timingLoops() : 0;
}

int Tween::CompletedLoops() const
{
    const TweenData* tween = Data();
    if (!tween) return 0;
    // A complete tween reports at least one loop, even where timingLoops() gives less.
    if (tween->complete) return std::max(tween->timingLoops(), 1);
    if (tween->duration <= 0.0f) return 0;
    // Sequences keep their own cycle counter. A cycle that has reached its end counts although the
    // counter has not moved on yet: cycle 1 with cyclePos 2 of 2 gives 2.
    if (tween->isSequence) return tween->cycle + (tween->cyclePos >= tween->duration ? 1 : 0);
    // The cap comes before the cast, since converting a double too large for int is undefined; a
    // tiny duration can make the quotient huge.
    return static_cast<int>(std::min(std::floor(tween->position / tween->duration), 1e9));
}

// ---- settings ----

Tween& Tween::SetDelay(float seconds)
{
    TweenData* tween = Data();
    if (!tween || !Owner()->CanRetime(*tween, "SetDelay")) return *this;
    tween->delay = std::max(0.0f, seconds);
    // Before the start the wait begins anew with the new length, dropping what was already waited,
    // and a zero delay counts as done at once. After the start only the stored delay changes.
    if (!tween->started) {
        tween->elapsedDelay = 0.0f;
        tween->delayDone = tween->delay <= 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops)
{
    TweenData* tween = Data();
    if (!tween) return *this;
    // The two-argument overload looks the tween up again and makes the CanRetime check, so none is
    // needed here.
    return SetLoops(loops, Owner()->settings().defaultLoopType);
}

Tween& Tween::SetLoops(int loops, LoopType loopType)
{
    TweenData* tween = Data();
    if (!tween || !Owner()->CanRetime(*tween, "SetLoops")) return *this;
    // Any negative count becomes -1 and zero becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
    tween->loops = loops < 0 ? -1 : std::max(1, loops);
    tween->loopType = loopType;
    return *this;
}

Tween& Tween::SetEase(Ease ease)
{
    TweenData* tween = Data();
    if (!tween) return *this;
    const TweenSettings& defaults = Owner()->settings();
    return SetEase(ease, defaults.defaultOvershootOrAmplitude, defaults.defaultPeriod);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude)
{
    TweenData* tween = Data();
    if (!tween) return *this;
    return SetEase(ease, overshootOrAmplitude, Owner()->settings().defaultPeriod);
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period)
{
    TweenData* tween = Data();
    if (!tween) return *this;
    const TweenSettings& defaults = Owner()->settings();
    // Unset takes all three numbers from the engine's settings and ignores the amplitude and
    // period passed in. They are copied now, so a later change of the settings does not reach this
    // tween.
    if (ease == Ease::Unset) {
        tween->ease.ease = defaults.defaultEase;
        tween->ease.overshootOrAmplitude = defaults.defaultOvershootOrAmplitude;
        tween->ease.period = defaults.defaultPeriod;
    } else {
        tween->ease.ease = ease;
        tween->ease.overshootOrAmplitude = amplitude;
        tween->ease.period = period;
    }
    // Drops a curve set by an earlier call. The curve overload, by contrast, leaves the named ease
    // and its numbers in place.
    tween->ease.custom = nullptr;
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve)
{
    // The lambda holds its own copy of the curve, so the caller's object may go away while the
    // tween lives.
    return SetEase(std::function<float(float)>([curve](float t) { return curve.Evaluate(t); }));
}

Tween& Tween::SetEase(std::function<float(float)> curve)
{
    if (TweenData* tween = Data()) tween->ease.custom = std::move(curve);
    return *this;
}

Tween& Tween::From(bool isRelative)
{
    TweenData* tween = Data();
    if (!tween || !tween->value) return *this;
    // The started test comes first so that FromEnd cannot switch the mode of a running tween. With
    // the property at 2 and an end value of 10, the tween then runs from 10 to 2, or from 12 to 2
    // when relative.
    if (tween->started || !tween->value->FromEnd(isRelative)) {
        Owner()->Warn(kFromRefused);
    }
    return *this;
}

template <TweenValueType T>
Tween& Tween::From(T value, bool isRelative)
{
    // Startup can use the given rotation as the start unchanged, so it is brought to unit length
    // here.
    if constexpr (std::same_as<T, Quaternion>) value = value.normalized();
    if (TweenData* tween = Data(); tween && tween->value) {
        if (!SetFromValue(*tween, value, isRelative)) Owner()->Warn(kFromRefused);
    }
    return *this;
}

// The template body is only in this source file, so each type callers may use has to be
// instantiated here. The list matches TweenValueType; a new kind of value must be added to both.
template Tween& Tween::From(float, bool);
template Tween& Tween::From(int, bool);
template Tween& Tween::From(Vector2, bool);
template Tween& Tween::From(Vector3, bool);
template Tween& Tween::From(Vector4, bool);
template Tween& Tween::From(Color, bool);
template Tween& Tween::From(Quaternion, bool);

Tween& Tween::SetRelative(bool isRelative)
{
    // Startup reads this flag once, so a later change could have no effect and is ignored, without
    // the warning that From gives.
    if (TweenData* tween = Data(); tween && tween->value && !tween->started) tween->value->relative = isRelative;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping)
{
    // Allowed after the start too, because the flag is read again at each write.
    if (TweenData* tween = Data(); tween && tween->value) tween->value->snapping = snapping;
    return *this;
}

Tween& Tween::SetId(int id)
{
    if (TweenData* tween = Data()) {
        tween->intId = id;
        // The flag tells an id of 0 from no id. Integer and string ids are stored apart, so
        // setting one keeps the other.
        tween->hasIntId = true;
    }
    return *this;
}

Tween& Tween::SetId(std::string id)
{
    if (TweenData* tween = Data()) {
        tween->stringId = std::move(id);
        tween->hasStringId = true;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object& target)
{
    if (TweenData* tween = Data()) {
        tween->target = Ref<const Object>(&target);
        // Kept beside the Ref so that a target destroyed since can be told from one that was never
        // set.
        tween->hasTarget = true;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool isIndependentUpdate)
{
    if (TweenData* tween = Data()) tween->isIndependentUpdate = isIndependentUpdate;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (TweenData* tween = Data()) tween->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRecyclable(bool recyclable)
{
    if (TweenData* tween = Data()) tween->recyclable = recyclable;
    return *this;
}

// ---- callbacks ----

Tween& Tween::OnPlay(Callback callback)
{
    // Each event has room for one callback: a second call replaces the first, and an empty
    // function clears it. The setters below work alike.
    if (TweenData* tween = Data()) tween->onPlay = std::move(callback);
    return *this;
}

Tween& Tween::OnStart(Callback callback)
{
    if (TweenData* tween = Data()) tween->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback)
{
    if (TweenData* tween = Data()) tween->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback)
{
    if (TweenData* tween = Data()) tween->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback)
{
    if (TweenData* tween = Data()) tween->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnRewind(Callback callback)
{
    if (TweenData* tween = Data()) tween->onRewind = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback)
{
    if (TweenData* tween = Data()) tween->onKill = std::move(callback);
    return *this;
}

// ---- control ----

void Tween::Play()
{
    if (TweenData* tween = Data(); tween && Owner()->CanControl(*tween, "Play")) Owner()->Play(*tween);
}

void Tween::PlayForward()
{
    if (TweenData* tween = Data(); tween && Owner()->CanControl(*tween, "PlayForward")) {
        // Changed only once CanControl has agreed, so a refused call leaves the direction alone,
        // and before Play, so the engine already sees the new direction.
        tween->isBackwards = false;
        Owner()->Play(*tween);
    }
}

void Tween::PlayBackwards()
{
    if (TweenData* tween = Data(); tween && Owner()->CanControl(*tween, "PlayBackwards")) {
        tween->isBackwards = true;
        Owner()->Play(*tween);
    }
}

void Tween::Flip()
{
    if (TweenData* tween = Data(); tween && Owner()->CanControl(*tween, "Flip")) {
        // Only the direction turns; a paused tween stays paused.
        tween->isBackwards = !tween->isBackwards;
    }
}

void Tween::Pause()
{
    if (TweenData* tween = Data(); tween && Owner()->CanControl(*tween, "Pause")) Owner()->Pause(*tween);
}

void Tween::TogglePause()
{
    TweenData* tween = Data();
    if (!tween || !Owner()->CanControl(*tween, "TogglePause")) return;
    // Looks at the tween's own flag, not at that of an outermost sequence as IsPlaying does.
    if (tween->isPlaying) {
        Owner()->Pause(*tween);
    } else {
        Owner()->Play(*tween);
    }
}

void Tween::Complete(bool withCallbacks)
{
    if (TweenData* tween = Data(); tween && Owner()->CanControl(*tween, "Complete")) {
        Owner()->Complete(*tween, withCallbacks);
    }
}

void Tween::Rewind(bool includeDelay)
{
    if (TweenData* tween = Data(); tween && Owner()->CanControl(*tween, "Rewind")) {
        Owner()->Rewind(*tween, includeDelay, true);
    }
}

void Tween::Restart(bool includeDelay)
{
    if (TweenData* tween = Data(); tween && Owner()->CanControl(*tween, "Restart")) {
        Owner()->Restart(*tween, includeDelay);
    }
}

void Tween::Kill(bool complete)
{
    if (TweenData* tween = Data(); tween && Owner()->CanControl(*tween, "Kill")) {
        Owner()->KillFromHandle(*tween, complete);
    }
}

void Tween::Goto(float seconds, bool andPlay)
{
    if (TweenData* tween = Data(); tween && Owner()->CanControl(*tween, "Goto")) {
        // The time is passed on unclamped; limits are left to the engine.
        Owner()->Goto(*tween, seconds, andPlay);
    }
}
