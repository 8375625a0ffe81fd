// AnimationCurve: sorted keys and Hermite evaluation between them.
#include <algorithm>

#include "platform/curves.h"

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Cubic Hermite over one segment; the tangents are scaled from per-time to per-segment.
float Hermite(const Keyframe& from, const Keyframe& to, float time)
{
    const float span = to.time - from.time;
    // Guards the division below against a zero-length segment.
    if (span <= 0.0f) return from.value;
    // One non-finite tangent on either side is enough: the segment holds the earlier value until
    // the next key's time, then jumps.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;   // a step
    const float s = (time - from.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // At s = 0.5 the four weights are 0.5, 0.125, 0.5 and -0.125, so values 0 and 10 with flat
    // tangents give 5.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * from.value + (s3 - 2.0f * s2 + s) * from.outTangent * span +
           (-2.0f * s3 + 3.0f * s2) * to.value + (s3 - s2) * to.inTangent * span;
}

}   // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    // Keys with equal times keep the order they were given in. They are not merged here, whereas
    // Insert refuses a time that is already taken.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    keyframes = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const
{
    if (keyframes.empty()) return 0.0f;
    // NaN has to be caught here: it fails every comparison, so upper_bound would return end() and
    // the dereference below would be invalid.
    if (std::isnan(time) || time <= keyframes.front().time) return keyframes.front().value;
    if (time >= keyframes.back().time) return keyframes.back().value;
    // The time now lies strictly between the first and last keys, so next is neither begin() nor
    // end(). A time equal to a key's makes that key the start of the segment.
    const auto next = std::upper_bound(keyframes.begin(), keyframes.end(), Keyframe(time, 0.0f), EarlierThan);
    return Hermite(*(next - 1), *next, time);
}

// Matches by exact float equality, so a nearly equal time counts as a different key and NaN finds
// nothing.
int AnimationCurve::IndexOfTime(float time) const
{
    for (std::size_t i = 0; i < keyframes.size(); ++i) {
        if (keyframes[i].time == time) return static_cast<int>(i);
    }
    return -1;
}

int AnimationCurve::Insert(const Keyframe& key)
{
    if (IndexOfTime(key.time) >= 0) return -1;
    // Inserting before the first later key keeps the vector sorted, which the binary searches
    // depend on.
    const auto index = std::upper_bound(keyframes.begin(), keyframes.end(), key, EarlierThan) - keyframes.begin();
    keyframes.insert(keyframes.begin() + index, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value)
{
    const auto next = std::upper_bound(keyframes.begin(), keyframes.end(), Keyframe(time, 0.0f), EarlierThan);
    float slope = 0.0f;
    // The new key takes the slope of the line between its neighbours, whatever its own value:
    // between (0, 0) and (2, 10) it gets 5. Before the first key or after the last, the slope
    // stays 0.
    if (next != keyframes.begin() && next != keyframes.end()) {
        const Keyframe& previous = *(next - 1);
        if (next->time > previous.time) slope = (next->value - previous.value) / (next->time - previous.time);
    }
    return Insert(Keyframe(time, value, slope, slope));
}

int AnimationCurve::AddKey(const Keyframe& key) { return Insert(key); }

int AnimationCurve::MoveKey(int index, const Keyframe& key)
{
    if (index < 0 || index >= length()) return -1;
    const int clash = IndexOfTime(key.time);
    // Tested before the erase, so a clash found here leaves the curve as it was. A clash with the
    // key itself is allowed, which lets its value or tangents change in place.
    if (clash >= 0 && clash != index) return -1;
    keyframes.erase(keyframes.begin() + index);
    // The result can differ from the index passed in: with keys at 0, 1 and 2, moving key 0 to 1.5
    // returns 1.
    return Insert(key);
}

void AnimationCurve::RemoveKey(int index)
{
    if (index < 0 || index >= length()) return;
    keyframes.erase(keyframes.begin() + index);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times would divide by zero in the slope, so they collapse to one key.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Giving both ends the chord's slope reduces the Hermite cubic to a straight line. Reversed
    // times give the same slope, and SetKeys puts the keys in order.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}
