/*
 * Moves its object along keyed local poses, one named state at a time. SetTrigger and Play choose
 * the state and show its pose at once; Update then advances the time, applies the interpolated
 * pose and leaves the state when its length is reached. The current pointer and stateSeconds are
 * all the playback state, and a null pointer means that nothing plays.
 */
#include "tutorial/cinematics/FlyOverAnimator.h"

#include <algorithm>

#include "platform/engine.h"
#include "tutorial/cinematics/AnimationEndsListener.h"

void FlyOverAnimator::SetTrigger(const std::string& triggerName)
{
    const FlyOverState* state = Find(triggerName);
    if (!state) {
        engine().log().Warning("FlyOverAnimator: no state for the trigger " + triggerName);
        return;
    }
    // This points into the states vector, so that list must not be resized or reordered while a
    // state plays.
    current = state;
    stateSeconds = 0.0;
    Apply();
}

void FlyOverAnimator::Play(const std::string& stateName, int layer, float normalizedTime)
{
    const FlyOverState* state = Find(stateName);
    if (!state || layer != 0) return;
    current = state;
    // The share is clamped and turned into seconds: 0.25 of an 8 s state starts at 2 s.
    stateSeconds = static_cast<double>(std::clamp(normalizedTime, 0.0f, 1.0f)) * state->length();
    Apply();
}

void FlyOverAnimator::StopPlayback() { current = nullptr; }

float FlyOverAnimator::CurrentStateLength() const { return current ? static_cast<float>(current->length()) : 0.0f; }

float FlyOverAnimator::CurrentNormalizedTime() const
{
    const double length = current ? current->length() : 0.0;
    // A state with no keys, or with its last key at 0, has length 0 and must not be divided by.
    return length > 0.0 ? static_cast<float>(stateSeconds / length) : 0.0f;
}

bool FlyOverAnimator::IsInState(const std::string& stateName) const { return current && current->name == stateName; }

// The time advances only while the component is enabled, so a disabled controller holds its pose.
void FlyOverAnimator::Update()
{
    if (!current) return;
    stateSeconds += static_cast<double>(engine().time().deltaTime()) * speed;
    const bool ended = stateSeconds >= current->length();
    // A long frame is cut back to the last key, so the end pose is shown before the state is left:
    // 7.9 s plus 0.3 s in an 8 s state becomes 8 s.
    stateSeconds = std::min(stateSeconds, current->length());
    Apply();
    if (ended) ExitState();
}

const FlyOverState* FlyOverAnimator::Find(const std::string& name) const
{
    const auto found = std::find_if(states.begin(), states.end(), [&name](const FlyOverState& s) { return s.name == name; });
    return found == states.end() ? nullptr : &*found;
}

void FlyOverAnimator::Apply()
{
    const std::vector<FlyOverKey>& keys = current->keys;
    if (keys.empty()) return;
    // Finds the first key strictly later than the current time, which relies on the keys being in
    // time order. Before the first key the first pose holds, and from the last key on the last one
    // does.
    const auto next = std::find_if(keys.begin(), keys.end(), [this](const FlyOverKey& k) { return k.seconds > stateSeconds; });
    if (next == keys.begin() || next == keys.end()) {
        const FlyOverKey& key = next == keys.end() ? keys.back() : keys.front();
        transform().SetLocalPosition(key.localPosition);
        transform().SetLocalRotation(key.localRotation);
        return;
    }
    const FlyOverKey& from = *(next - 1);
    // The next key is strictly later than the time and the previous one is not, so the divisor is
    // above zero even when keys share a time. With keys at 0, 2 and 5 s, a time of 3.5 s gives
    // (3.5 - 2) / (5 - 2) = 0.5.
    const float t = static_cast<float>((stateSeconds - from.seconds) / (next->seconds - from.seconds));
    transform().SetLocalPosition(Vector3::Lerp(from.localPosition, next->localPosition, t));
    transform().SetLocalRotation(Quaternion::Slerp(from.localRotation, next->localRotation, t));
}

// The behaviours are copied first: one of them may stop or reconfigure this controller.
void FlyOverAnimator::ExitState()
{
    const std::vector<std::shared_ptr<AnimationEndsListener>> behaviours = current->behaviours;
    // Cleared before the calls, so a behaviour that starts another state from OnStateExit does not
    // have it wiped afterwards.
    current = nullptr;
    for (const auto& behaviour : behaviours) {
        if (behaviour) behaviour->OnStateExit(*this);
    }
}
