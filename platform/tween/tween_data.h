// The engine's record of one tween or sequence: its settings, where it stands, and (for a tween) its value,
// (for a sequence) its elements. Records live in the engine's slot table and are recycled after a kill.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/curves.h"
#include "platform/object.h"
#include "platform/tween_handle.h"
#include "platform/tween/tween_values.h"

struct TweenEase {
    Ease ease = Ease::OutQuad;   // never Unset: the engine's default is filled in when it is set
    float overshootOrAmplitude = 1.70158f;
    float period = 0.0f;
    std::function<float(float)> custom;

    float Evaluate(float t) const { return custom ? custom(t) : EaseValue(ease, t, overshootOrAmplitude, period); }
};

struct SequenceElement {
    double startSeconds = 0.0;
    std::uint32_t slot = 0;            // the nested tween; 0 for a callback
    std::function<void()> callback;
};

struct TweenData {
    std::uint32_t slot = 0;
    bool isSequence = false;
    bool alive = false;

    // Settings.
    float delay = 0.0f;
    float duration = 0.0f;   // a sequence's is the end of its timeline
    int loops = 1;           // -1: endless
    LoopType loopType = LoopType::Restart;
    TweenEase ease;
    bool isIndependentUpdate = true;
    bool autoKill = false;
    bool recyclable = true;
    bool hasIntId = false;
    bool hasStringId = false;
    int intId = 0;
    std::string stringId;
    bool hasTarget = false;
    Ref<const Object> target;

    Tween::Callback onPlay, onStart, onUpdate, onStepComplete, onComplete, onRewind, onKill;

    // Where it stands.
    bool isPlaying = false;
    bool isBackwards = false;
    bool started = false;      // its start values were read
    bool complete = false;
    bool playPending = false;  // OnPlay runs at the next step that moves it
    bool delayDone = false;
    float elapsedDelay = 0.0f;
    double position = 0.0;     // seconds into all loops, delay excluded
    std::uint32_t parent = 0;  // the sequence it belongs to, 0 at top level
    int parentIncrements = 0;  // whole changes added by an incremental parent's finished loops
    std::uint32_t moveStamp = 0;   // counts moves, so a move can tell that a callback moved the tween itself

    // A tween.
    std::unique_ptr<TweenValue> value;

    // A sequence. Elements are kept in time order once it is locked (at its first move); the current loop is
    // `cycle` and its local time `cyclePos`, -1 while nothing of this loop has been passed yet.
    std::vector<SequenceElement> elements;
    double lastElementStart = 0.0;
    bool locked = false;
    int cycle = 0;
    double cyclePos = -1.0;

    bool isNested() const { return parent != 0; }
    bool targetGone() const { return hasTarget && !target; }
    int timingLoops() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }
    double total() const
    {
        if (loops < 0) return duration > 0.0f ? std::numeric_limits<double>::infinity() : 0.0;
        return static_cast<double>(duration) * timingLoops();
    }
    // Time it takes inside a parent sequence, delay included.
    double span() const { return static_cast<double>(delay) + static_cast<double>(duration) * timingLoops(); }

    void Reset()
    {
        std::vector<SequenceElement> keptElements = std::move(elements);
        keptElements.clear();
        *this = TweenData{};
        elements = std::move(keptElements);
    }
};
