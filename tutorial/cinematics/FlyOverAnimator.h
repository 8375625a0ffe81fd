// The animation controller of the zone cinematics' camera: one fly-over state per trigger name, each a list of
// local poses over time, played on game time relative to whatever the camera hangs under. Firing a trigger
// starts its state from the beginning; a state that reaches its end is left, and the behaviours it carries hear
// that it was left. The zone cinematic talks to the fly-over only through this class, so the clip playback can
// move onto the engine's property animation without touching the cinematic.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class AnimationEndsListener;

struct FlyOverKey {
    double seconds = 0.0;
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::identity();
};

struct FlyOverState {
    std::string name;   // also the trigger that starts it
    std::vector<FlyOverKey> keys;   // in time order
    std::vector<std::shared_ptr<AnimationEndsListener>> behaviours;
    double length() const { return keys.empty() ? 0.0 : keys.back().seconds; }
};

class FlyOverAnimator : public Component {
public:
    std::vector<FlyOverState> states;
    float speed = 1.0f;

    // Starts the state of that name from its first key; an unknown name is ignored with a warning.
    void SetTrigger(const std::string& triggerName);
    // Puts the state of that name at a share of its length (0..1) on layer 0; at speed 0 it stays there.
    void Play(const std::string& stateName, int layer, float normalizedTime);
    // Leaves the current state without telling its behaviours.
    void StopPlayback();
    // Seconds of the state playing now; 0 when none plays.
    float CurrentStateLength() const;
    float CurrentNormalizedTime() const;
    bool IsInState(const std::string& stateName) const;

protected:
    void Update() override;

private:
    const FlyOverState* Find(const std::string& name) const;
    void Apply();
    void ExitState();

    const FlyOverState* current = nullptr;
    double stateSeconds = 0.0;
};
