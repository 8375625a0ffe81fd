/*
 * Builds a sequence by placing elements against two marks: duration, the current end, where the
 * append calls add, and lastElementStart, where Join adds. A call whose Data() is null changes
 * nothing and still returns the handle, so a chain can go on.
 */
#include <algorithm>
#include <utility>

#include "platform/tween.h"
#include "platform/tween/tween_data.h"

Sequence& Sequence::Append(const Tween& tween)
{
    if (TweenData* sequence = Data()) Owner()->Nest(*sequence, tween, sequence->duration);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (TweenData* sequence = Data()) Owner()->Nest(*sequence, tween, sequence->lastElementStart);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween)
{
    if (TweenData* sequence = Data()) Owner()->Nest(*sequence, tween, atSeconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    TweenData* sequence = Data();
    // lastElementStart stays put, so a Join after an interval still lines up with the element
    // before it.
    if (sequence && Owner()->CanBuild(*sequence)) sequence->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback)
{
    TweenData* sequence = Data();
    if (!sequence) return *this;
    return InsertCallback(sequence->duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback)
{
    TweenData* sequence = Data();
    if (!sequence || !Owner()->CanBuild(*sequence)) return *this;
    const float at = std::max(0.0f, atSeconds);
    // Slot 0 marks a callback element. One inserted at 5 into a 2-second sequence stretches it to
    // 5, and a Join after it starts at 5.
    sequence->elements.push_back({at, 0, std::move(callback)});
    sequence->lastElementStart = at;
    sequence->duration = std::max(sequence->duration, at);
    return *this;
}
