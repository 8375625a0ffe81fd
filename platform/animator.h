// platform/animator.h: property animation. A clip moves transforms and sets float properties over time
// through keyed curves, and calls named operations of the components on the animator's own object at its
// event times ("ThrowConfetti"). A controller asset is a small state machine: states that play a clip (at a
// speed, looped or held), parameters (triggers and bools), and transitions fired by them or by the end of a
// state. An Animator component runs one controller on game time (the scaled clock, times its `speed`),
// evaluated in the engine's late update after the timelines and before the camera brains, headless too.
//
// Everything an animator is told (Play, SetTrigger, SetBool) takes effect at its next evaluation, and every
// state change happens there: state behaviours get their enter and exit calls inside the animation pass, never
// inside the call that asked for the change. Transitions are instant (no cross-fade).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/curves.h"
#include "platform/math.h"

class Animator;
class GameObject;

// One curve per axis; an axis without keys keeps the value it has.
struct Vector3Curve {
    AnimationCurve x, y, z;
};

enum class AnimatedTransformProperty { LocalPosition, LocalEulerAngles, LocalScale };

// `path` names a child of the animator's object ("Body/Door"); empty is the object itself. A path that finds
// nothing is skipped.
struct TransformCurveBinding {
    std::string path;
    AnimatedTransformProperty property = AnimatedTransformProperty::LocalPosition;
    Vector3Curve curve;
};

// A float property of anything reachable from the target object (a material value, a canvas alpha): the
// clip hands the curve's value to `apply` at each evaluation.
struct FloatCurveBinding {
    std::string path;
    AnimationCurve curve;
    std::function<void(GameObject& target, float value)> apply;
};

// Sends `functionName` as a message (Component::OnMessage, which runs the operation a component registered
// under that name) to every active and enabled component of the animator's object, in add order; an event
// that no component handles logs a warning.
struct AnimationEvent {
    float time = 0.0f;   // seconds into the clip
    std::string functionName;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;   // seconds; 0 takes the time of the last key or event
    std::vector<TransformCurveBinding> transformCurves;
    std::vector<FloatCurveBinding> floatCurves;
    std::vector<AnimationEvent> events;

    float duration() const;
};

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
};

// What the current state reports, and what state behaviours are given.
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;           // seconds of one pass of the clip at speed 1
    float normalizedTime = 0.0f;   // passes done: 0.5 is halfway, 2.25 a quarter into the third pass of a loop
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Attached to states of a controller asset; one instance serves every animator that runs the asset, so it
// keeps no per-animator state of its own.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) { (void)animator; (void)state; }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) { (void)animator; (void)state; }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;   // none: an empty state of length 0
    float speed = 1.0f;
    bool loop = false;                     // otherwise the clip holds its last pose
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

// A bool condition holds while the parameter equals `value`; a trigger condition holds while the trigger is
// set, and firing the transition consumes it.
struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

// Checked in list order after each step, the first that holds fires (one per evaluation). `from` empty means
// any state other than `to`. With `hasExitTime`, it also waits until the state's normalised time reaches
// `exitTime` (1 = the end of the first pass); a transition without conditions needs an exit time.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;   // empty: the first state

    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;
};

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1.0f;   // times every state's own speed; 0 freezes the pose (negative counts as 0)

    // Unknown names, and triggers set as bools (or the other way round), are refused with a warning.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;   // false for an unknown name
    // Jumps to the state at a normalised time (0.9 = 90 % of its clip); the same state only moves its time.
    // Only layer 0 exists; another layer or an unknown state is refused with a warning.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    // The state at the last evaluation (empty name before the first one after enabling).
    const AnimatorStateInfo& GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Engine-internal: one step of game time, called by the timeline system.
    void Advance(float deltaSeconds);

protected:
    // Enabling starts afresh: parameters at their defaults and the default state entered at the next
    // evaluation. Disabling drops the state without exit calls.
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        const AnimatorParameter* parameter;
        bool value;
    };
    struct PendingPlay {
        const AnimatorState* state = nullptr;
        float normalizedTime = 0.0f;
    };

    // Starts afresh when the controller was replaced since the last call; false without one.
    bool Bind();
    void Reset();
    ParameterValue* FindValue(std::string_view parameterName, AnimatorParameterType type);
    bool EnterPendingState();
    bool ChangeState(const AnimatorState& next, float normalizedTime);
    bool Notify(const AnimatorState& state, bool entering);
    bool Step(float deltaSeconds);
    bool FireEvents(float fromSeconds, float toSeconds);
    bool FireEvent(const AnimationEvent& event);
    const AnimatorTransition* ReadyTransition();
    bool Holds(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    bool ApplyPose();
    float ClipTime() const;
    bool stillRunning() const;

    std::shared_ptr<AnimatorController> running;   // kept alive while its states and parameters are in use
    std::vector<ParameterValue> values;
    const AnimatorState* current = nullptr;
    PendingPlay pending;
    AnimatorStateInfo info;
    float stateSeconds = 0.0f;   // time in the current state, all passes
    bool firstStep = true;       // the state was just entered: an event at its start time still fires
};
