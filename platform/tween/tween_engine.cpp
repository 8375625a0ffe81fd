/*
 * Owns the records of tweens and sequences, hands out handles to them and advances the playing
 * ones once per frame. A record comes from the pool or the heap, gets a slot and is listed in
 * `active`; the step moves each playing top-level tween through a Timeline. Killing only marks a
 * record and makes its handles stale. Collect releases marked records at the end of the step,
 * because callbacks may kill tweens that are still being walked. User code can run inside nearly
 * every move, so loops use indexes and a count fixed beforehand.
 */
#include <algorithm>
#include <exception>
#include <string>

#include "platform/tween.h"
#include "platform/tween/engine_registry.h"
#include "platform/tween/timeline.h"
#include "platform/tween/tween_data.h"

// The generation belongs to the slot and outlives its record, so a handle to an earlier tween in
// the same slot no longer matches. Records sit behind a pointer, so references to them stay valid
// when the slot table grows.
struct TweenEngine::Slot {
    std::unique_ptr<TweenData> data;
    std::uint32_t generation = 1;
};

TweenEngine::TweenEngine(Engine& engine, TweenSettings settings) : host(engine), defaults(settings)
{
    const TweenEngineRegistration registration = RegisterTweenEngine(*this);
    registrySlot = registration.slot;
    registryGeneration = registration.generation;
    // Slot 0 is never given to a tween: 0 stands for no parent and for a callback element in a
    // sequence.
    slots.emplace_back();
    SetTweensCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
}

// Tweens still alive are dropped without callbacks: the objects they would touch are gone by now.
TweenEngine::~TweenEngine()
{
    UnregisterTweenEngine({registrySlot, registryGeneration});
}

void TweenEngine::SetTweensCapacity(int tweens, int sequences)
{
    const auto total = static_cast<std::size_t>(std::max(0, tweens) + std::max(0, sequences));
    // One more than the tweens, for the unused slot 0. Reserving only saves later allocations; it
    // neither limits the number of tweens nor shrinks anything.
    slots.reserve(total + 1);
    freeSlots.reserve(total);
    active.reserve(total);
    dying.reserve(total);
    pool.reserve(total);
}

void TweenEngine::SeedRandom(std::uint32_t seed)
{
    // An xorshift state of zero would stay zero forever, so that seed is replaced by a nonzero
    // constant.
    randomState = seed == 0 ? 0x9E3779B9u : seed;
}

float TweenEngine::NextRandom01()
{
    // xorshift32: enough for shake directions, the same on every machine.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    // Keeps the upper 24 bits, which a float holds exactly. The result runs from 0 to 1, both
    // included.
    return static_cast<float>(randomState >> 8) / static_cast<float>(0xFFFFFF);
}

// ---- making tweens ----

std::unique_ptr<TweenData> TweenEngine::NewData(bool isSequence)
{
    std::unique_ptr<TweenData> data;
    // A pooled record was reset in Collect, so both paths start from the default values and only
    // the engine's settings need filling in.
    if (!pool.empty()) {
        data = std::move(pool.back());
        pool.pop_back();
    } else {
        data = std::make_unique<TweenData>();
    }
    data->isSequence = isSequence;
    data->loopType = defaults.defaultLoopType;
    data->ease.ease = defaults.defaultEase;
    data->ease.overshootOrAmplitude = defaults.defaultOvershootOrAmplitude;
    data->ease.period = defaults.defaultPeriod;
    data->isIndependentUpdate = defaults.isIndependentUpdate;
    data->autoKill = defaults.autoKill;
    data->recyclable = defaults.recycleTweens;
    data->isPlaying = isSequence ? defaults.autoPlaySequences : defaults.autoPlayTweens;
    // A tween that plays from the start still owes its onPlay, which the first step runs.
    data->playPending = data->isPlaying;
    // A fresh record has a delay of 0, so there is nothing to wait for.
    data->delayDone = true;
    return data;
}

Tween TweenEngine::Register(std::unique_ptr<TweenData> data)
{
    std::uint32_t slot = 0;
    // A reused slot keeps its generation, which Kill has already raised, so the new handle differs
    // from those of the previous tween.
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    data->slot = slot;
    data->alive = true;
    slots[slot].data = std::move(data);
    active.push_back(slot);
    return Tween(registrySlot, registryGeneration, slot, slots[slot].generation);
}

// All ToValue overloads end here. A negative duration becomes 0, which makes an instant tween.
// Without a getter or setter the caller gets an empty handle and no slot is used.
template <class T>
Tween TweenEngine::MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                  float duration)
{
    if (!getter || !setter) {
        Warn("Tween: a tween needs both a getter and a setter; none was made");
        return {};
    }
    auto data = NewData(false);
    data->duration = std::max(0.0f, duration);
    data->value = std::make_unique<GetterSetterValue<T>>(std::move(getter), std::move(setter), endValue);
    return Register(std::move(data));
}

Tween TweenEngine::ToValue(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                           float duration)
{
    return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}
Tween TweenEngine::ToValue(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration)
{
    return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}
Tween TweenEngine::ToValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                           float duration)
{
    return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}
Tween TweenEngine::ToValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                           float duration)
{
    return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}
Tween TweenEngine::ToValue(std::function<Vector4()> getter, std::function<void(Vector4)> setter, Vector4 endValue,
                           float duration)
{
    return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}
Tween TweenEngine::ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                           float duration)
{
    return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}
Tween TweenEngine::ToValue(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                           Quaternion endValue, float duration)
{
    // Only the end value is normalized here; the other overloads pass theirs on as given.
    return MakeValueTween(std::move(getter), std::move(setter), endValue.normalized(), duration);
}

Tween TweenEngine::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                         Vector3 strength, int vibrato, float randomness, bool fadeOut)
{
    if (!getter || !setter) {
        Warn("Tween: a shake needs both a getter and a setter; none was made");
        return {};
    }
    auto data = NewData(false);
    data->duration = std::max(0.0f, duration);
    // Replaces the default ease from the settings, so that time runs evenly along the offsets.
    data->ease.ease = Ease::Linear;
    // The path is built from the clamped duration. Its random numbers come from the engine's own
    // generator, so the result depends on the seed and on how many numbers were drawn before.
    data->value = std::make_unique<OffsetPathValue>(
        std::move(getter), std::move(setter),
        ShakeOffsets(data->duration, strength, vibrato, randomness, fadeOut, [this] { return NextRandom01(); }));
    return Register(std::move(data));
}

Tween TweenEngine::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                         float duration, int vibrato, float elasticity)
{
    if (!getter || !setter) {
        Warn("Tween: a punch needs both a getter and a setter; none was made");
        return {};
    }
    auto data = NewData(false);
    data->duration = std::max(0.0f, duration);
    // Linear for the same reason as in Shake: the swing is already in the offsets.
    data->ease.ease = Ease::Linear;
    data->value = std::make_unique<OffsetPathValue>(std::move(getter), std::move(setter),
                                                    PunchOffsets(punch, data->duration, vibrato, elasticity));
    return Register(std::move(data));
}

Sequence TweenEngine::CreateSequence()
{
    // Starts with zero length and no elements; adding elements extends it.
    return Sequence(Register(NewData(true)));
}

// ---- finding and killing ----

TweenData* TweenEngine::Find(std::uint32_t slot, std::uint32_t generation) const
{
    // Handles may be arbitrarily old, so the slot, its generation and the record are all checked.
    // Nullptr means the tween is gone.
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const Slot& entry = slots[slot];
    if (entry.generation != generation || !entry.data || !entry.data->alive) return nullptr;
    return entry.data.get();
}

TweenData& TweenEngine::At(std::uint32_t slot) const
{
    // Unlike Find it checks nothing, so it is only for slots known to hold a record.
    return *slots[slot].data;
}

void TweenEngine::Kill(TweenData& tween)
{
    // Makes a repeated kill harmless, such as one from inside onKill, and keeps a slot from
    // entering `dying` twice.
    if (!tween.alive) return;
    tween.alive = false;
    tween.isPlaying = false;
    ++slots[tween.slot].generation;   // every handle to it reads inactive from here on
    dying.push_back(tween.slot);
    activeDirty = true;
    // Runs after the generation was raised, so onKill already sees the handles as inactive. The
    // record itself lives on until Collect.
    Timeline(*this).Fire(tween, &TweenData::onKill);
    if (!tween.isSequence) return;
    // The elements die with their sequence, after its own onKill. Callback elements have slot 0
    // and no record.
    for (const SequenceElement& element : tween.elements) {
        if (element.slot != 0) Kill(At(element.slot));
    }
}

// Records are released only here, after the step: a tween killed inside a callback is still being walked.
void TweenEngine::Collect()
{
    // Kill also sets activeDirty, so a dead slot leaves this list before Register can hand it out
    // again; otherwise it would be listed twice and stepped twice a frame.
    if (activeDirty) {
        std::erase_if(active, [this](std::uint32_t slot) {
            const auto& data = slots[slot].data;
            return !data || !data->alive || data->isNested();
        });
        activeDirty = false;
    }
    for (std::uint32_t slot : dying) {
        std::unique_ptr<TweenData> data = std::move(slots[slot].data);
        // A record that isn't recyclable is freed here, but its slot is reused all the same.
        if (data && data->recyclable) {
            data->Reset();
            pool.push_back(std::move(data));
        }
        freeSlots.push_back(slot);
    }
    dying.clear();
}

// Calls KillFromHandle on each living top-level match and returns how many there were. Elements of
// a killed sequence die with it but aren't counted.
template <class Match>
int TweenEngine::KillMatching(bool complete, Match&& match)
{
    int killed = 0;
    // Completing a tween can run callbacks that make new ones. They are appended behind this count
    // and so are spared.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenData* tween = slots[active[i]].data.get();
        if (!tween || !tween->alive || tween->isNested() || !match(*tween)) continue;
        KillFromHandle(*tween, complete);
        ++killed;
    }
    return killed;
}

int TweenEngine::KillById(int id, bool complete)
{
    // The flag is needed because intId is 0 by default: without it, an id of 0 would match every
    // tween that has none.
    return KillMatching(complete, [id](const TweenData& tween) { return tween.hasIntId && tween.intId == id; });
}

int TweenEngine::KillById(std::string_view id, bool complete)
{
    return KillMatching(complete,
                        [id](const TweenData& tween) { return tween.hasStringId && tween.stringId == id; });
}

int TweenEngine::KillAll(bool complete)
{
    return KillMatching(complete, [](const TweenData&) { return true; });
}

int TweenEngine::ActiveTweens() const
{
    // The list can still hold killed and newly nested tweens until the next Collect, so its size
    // would be too high.
    return static_cast<int>(std::count_if(active.begin(), active.end(), [this](std::uint32_t slot) {
        const auto& data = slots[slot].data;
        return data && data->alive && !data->isNested();
    }));
}

// A tween waiting out its delay counts as playing; a paused one doesn't.
int TweenEngine::PlayingTweens() const
{
    return static_cast<int>(std::count_if(active.begin(), active.end(), [this](std::uint32_t slot) {
        const auto& data = slots[slot].data;
        return data && data->alive && !data->isNested() && data->isPlaying;
    }));
}

void TweenEngine::Warn(std::string_view message) const
{
    // Warnings are dropped only at this level; Verbose and the rest let them through.
    if (defaults.logBehaviour == TweenLogBehaviour::ErrorsOnly) return;
    host.log().Warning(message, "Tween");
}

// ---- the step ----

void TweenEngine::OnAfterUpdate()
{
    const float scaledDelta = host.time().deltaTime();
    const float unscaledDelta = host.time().unscaledDeltaTime();
    // Tweens made during the step (in callbacks) take their first step next frame.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenData* tween = slots[active[i]].data.get();
        // Nested tweens are skipped because their sequence moves them; stepping them here as well
        // would advance them twice.
        if (!tween || !tween->alive || tween->isNested() || !tween->isPlaying) continue;
        // Checked before the step, so no callback or setter runs for a target that is already
        // gone.
        if (defaults.safeMode && tween->targetGone()) {
            if (defaults.logBehaviour == TweenLogBehaviour::Verbose) {
                host.log().Info("Tween: killed a tween whose target was destroyed", "Tween");
            }
            Kill(*tween);
            continue;
        }
        // Independent tweens use unscaled time and so keep their speed when the game's time is
        // scaled.
        const float delta = tween->isIndependentUpdate ? unscaledDelta : scaledDelta;
        // An exception in user code ends only this tween's step; the others still get theirs.
        Guarded(*tween, [&] { Step(*tween, delta); });
    }
    Collect();
}

void TweenEngine::Step(TweenData& tween, float delta)
{
    if (!tween.delayDone && !tween.isBackwards) {
        tween.elapsedDelay += delta;
        if (tween.elapsedDelay < tween.delay) return;
        // Time beyond the delay isn't lost: with a delay of 0.5, 0.4 already waited and a delta of
        // 0.2, the tween moves on by 0.1 in this same step.
        delta = tween.elapsedDelay - tween.delay;
        tween.elapsedDelay = tween.delay;
        tween.delayDone = true;
    }
    Timeline timeline(*this);
    if (tween.playPending) {
        tween.playPending = false;
        // onPlay may kill or pause the tween, and then it must not move in this step.
        if (!timeline.Fire(tween, &TweenData::onPlay) || !tween.isPlaying) return;
    }
    // A tween of no length has to move even when delta is 0, as in a frame with time stopped, or
    // it would never complete.
    const bool instant = tween.total() <= 0.0;
    if (tween.isBackwards) {
        if (tween.position <= 0.0 && !tween.complete) {
            tween.isPlaying = false;
            return;
        }
        if (delta <= 0.0f && !instant) return;
        // Move counts each move in moveStamp. If the stamp is higher than expected afterwards, a
        // callback moved the tween itself, and the position no longer tells how this move ended.
        const std::uint32_t ownMove = tween.moveStamp + 1;
        timeline.Move(tween, tween.position - delta, false, true, true);
        if (tween.alive && tween.moveStamp == ownMove && tween.position <= 0.0 && !tween.complete) {
            tween.isPlaying = false;
            timeline.Fire(tween, &TweenData::onRewind);
        }
        return;
    }
    // With no time passed there is nothing to do, but a tween that hasn't started still goes
    // through Move, so that it begins.
    if (delta <= 0.0f && tween.started && !instant) return;
    // The position may run past the end; Move clamps it.
    timeline.Move(tween, tween.position + delta, true, true, true);
}

// ---- the engine's tween engine ----

TweenEngine& AddTweenEngine(Engine& engine, TweenSettings settings)
{
    // An engine has at most one tween engine from here: if one exists it is returned and the
    // settings passed in are ignored.
    if (TweenEngine* existing = engine.GetSystem<TweenEngine>()) return *existing;
    return engine.AddSystem(std::make_unique<TweenEngine>(engine, settings));
}

TweenEngine& Tweens(Engine& engine)
{
    // Made on first use with the default settings. To use other settings, call AddTweenEngine
    // before anything asks for a tween.
    if (TweenEngine* existing = engine.GetSystem<TweenEngine>()) return *existing;
    return AddTweenEngine(engine);
}
