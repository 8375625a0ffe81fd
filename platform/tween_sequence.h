// platform/tween_sequence.h: `Sequence`, a tween made of tweens, intervals and callbacks on one timeline.
//
// Elements are placed while the sequence is built, before it first moves: Append puts one at the end, Join
// alongside the element added just before it (which may be a callback), Insert at a given time. A tween added
// to a sequence must be alive, not started and in no other sequence; it then belongs to the sequence. Endless
// loops of a nested tween count as one loop. The sequence's own loops, delay, id and callbacks are set as on any
// tween (an ease set on a sequence is not used); its duration is the end of its last element or interval.
// Callbacks placed in the timeline run when the playhead passes them, in either direction; a loop of kind
// incremental moves every nested tween on by what it moved in one run of the loop.
#pragma once

#include <utility>

#include "platform/tween_handle.h"

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atSeconds, Callback callback);

    // The common settings again, returning the sequence so building chains on.
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops) { Tween::SetLoops(loops); return *this; }
    Sequence& SetLoops(int loops, LoopType loopType) { Tween::SetLoops(loops, loopType); return *this; }
    Sequence& SetId(int id) { Tween::SetId(id); return *this; }
    Sequence& SetId(std::string id) { Tween::SetId(std::move(id)); return *this; }
    Sequence& SetTarget(const Object& target) { Tween::SetTarget(target); return *this; }
    Sequence& SetUpdate(bool isIndependentUpdate) { Tween::SetUpdate(isIndependentUpdate); return *this; }
    Sequence& SetAutoKill(bool autoKill = true) { Tween::SetAutoKill(autoKill); return *this; }
    Sequence& SetRecyclable(bool recyclable = true) { Tween::SetRecyclable(recyclable); return *this; }
    Sequence& OnPlay(Callback callback) { Tween::OnPlay(std::move(callback)); return *this; }
    Sequence& OnStart(Callback callback) { Tween::OnStart(std::move(callback)); return *this; }
    Sequence& OnUpdate(Callback callback) { Tween::OnUpdate(std::move(callback)); return *this; }
    Sequence& OnStepComplete(Callback callback) { Tween::OnStepComplete(std::move(callback)); return *this; }
    Sequence& OnComplete(Callback callback) { Tween::OnComplete(std::move(callback)); return *this; }
    Sequence& OnRewind(Callback callback) { Tween::OnRewind(std::move(callback)); return *this; }
    Sequence& OnKill(Callback callback) { Tween::OnKill(std::move(callback)); return *this; }

private:
    friend class TweenEngine;
    explicit Sequence(const Tween& handle) : Tween(handle) {}
};
