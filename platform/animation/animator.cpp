/*
 * Plays animation states on a game object: it moves through a clip's time, fires its events,
 * writes its pose and switches states by transitions. Advance drives one step in a fixed order:
 * enter a requested or default state, move time and fire events, apply the pose, then take at most
 * one transition. Bind copies the controller into running and builds the parameter values, which
 * point into that controller, as do current and pending. Callbacks can disable the animator in the
 * middle of a step, so the stages return false to make Advance stop.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/timeline.h"

namespace {

float LastKeyTime(const AnimationCurve& curve)
{
    // Takes the last key as the latest, which relies on keys being in time order. A curve without
    // keys counts as 0.
    return curve.length() > 0 ? curve[curve.length() - 1].time : 0.0f;
}

// An axis without keys keeps the value passed in, so a clip that animates only x leaves y and z as
// they were.
Vector3 Evaluated(const Vector3Curve& curve, Vector3 value, float time)
{
    if (curve.x.length() > 0) value.x = curve.x.Evaluate(time);
    if (curve.y.length() > 0) value.y = curve.y.Evaluate(time);
    if (curve.z.length() > 0) value.z = curve.z.Evaluate(time);
    return value;
}

float Length(const AnimatorState& state)
{
    return state.clip ? state.clip->duration() : 0.0f;
}

}  // namespace

float AnimationClip::duration() const
{
    // A positive length set on the clip wins. Otherwise the latest key or event decides: curves
    // ending at 1.5 s and an event at 2 s give 2 s.
    if (length > 0.0f) return length;
    float end = 0.0f;
    for (const TransformCurveBinding& binding : transformCurves) {
        end = std::max({end, LastKeyTime(binding.curve.x), LastKeyTime(binding.curve.y), LastKeyTime(binding.curve.z)});
    }
    for (const FloatCurveBinding& binding : floatCurves) end = std::max(end, LastKeyTime(binding.curve));
    for (const AnimationEvent& event : events) end = std::max(end, event.time);
    return end;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const
{
    for (const AnimatorState& state : states) {
        // The first match wins if a name is repeated. The pointer leads into the controller's own
        // list and is good only while that list stays unchanged.
        if (state.name == name) return &state;
    }
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const
{
    for (const AnimatorParameter& parameter : parameters) {
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

void Animator::SetTrigger(std::string_view name)
{
    // The trigger stays set until a transition uses it, ResetTrigger clears it or Reset restores
    // the defaults.
    if (ParameterValue* trigger = FindValue(name, AnimatorParameterType::Trigger)) trigger->value = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    if (ParameterValue* trigger = FindValue(name, AnimatorParameterType::Trigger)) trigger->value = false;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (ParameterValue* flag = FindValue(name, AnimatorParameterType::Bool)) flag->value = value;
}

bool Animator::GetBool(std::string_view name) const
{
    // A const method cannot call Bind, so after a controller change the answer comes from the new
    // controller's defaults until something binds it.
    if (running != controller) {
        const AnimatorParameter* parameter = controller ? controller->FindParameter(name) : nullptr;
        return parameter && parameter->type == AnimatorParameterType::Bool && parameter->defaultBool;
    }
    for (const ParameterValue& known : values) {
        if (known.parameter->name == name) return known.parameter->type == AnimatorParameterType::Bool && known.value;
    }
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    if (!Bind()) return;
    const AnimatorState* state = layer == 0 ? running->FindState(stateName) : nullptr;
    if (!state) {
        engine().log().Warning("The animator on '" + name() + "' has no state '" + std::string(stateName) +
                                   "' on layer " + std::to_string(layer),
                               "Animation");
        return;
    }
    // Only noted here; the switch happens at the next Advance. A later Play before then replaces
    // this one.
    pending = {state, normalizedTime};
}

const AnimatorStateInfo& Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    // A shared empty result, so the returned reference is valid for other layers too.
    static const AnimatorStateInfo none;
    return layer == 0 ? info : none;
}

void Animator::OnEnable()
{
    TimelineSystem::Of(engine()).Add(*this);
    Reset();
}

void Animator::OnDisable()
{
    // Clearing current also ends a step in progress: stillRunning then stays false even if the
    // callback enables the animator again at once.
    Reset();
}

bool Animator::Bind()
{
    if (running == controller) return running != nullptr;
    // Sharing ownership keeps the states and parameters alive while raw pointers lead into them,
    // even if the controller member is replaced.
    running = controller;
    values.clear();
    if (running) {
        for (const AnimatorParameter& parameter : running->parameters) values.push_back({&parameter, false});
        // Events fire in time order within a pass, whatever order the content listed them in.
        for (const AnimatorState& state : running->states) {
            if (!state.clip) continue;
            // This sorts the clip itself, which other holders of the clip see too. The sort is
            // stable, so events at the same time keep their listed order.
            std::stable_sort(state.clip->events.begin(), state.clip->events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
    }
    // Gives the fresh values their defaults and drops state pointers that belonged to the previous
    // controller.
    Reset();
    return running != nullptr;
}

void Animator::Reset()
{
    for (ParameterValue& known : values) known.value = known.parameter->defaultBool;
    current = nullptr;
    pending = {};
    info = {};
    stateSeconds = 0.0f;
    firstStep = true;
}

Animator::ParameterValue* Animator::FindValue(std::string_view parameterName, AnimatorParameterType type)
{
    if (!Bind()) return nullptr;
    for (ParameterValue& known : values) {
        if (known.parameter->name == parameterName && known.parameter->type == type) return &known;
    }
    const char* kind = type == AnimatorParameterType::Trigger ? "trigger" : "bool";
    engine().log().Warning("The animator on '" + name() + "' has no " + kind + " parameter '" +
                               std::string(parameterName) + "'",
                           "Animation");
    return nullptr;
}

// Each stage may run game code (behaviours, events) that disables the animator or its object; the step ends
// there, and the next evaluation after a re-enable starts afresh.
void Animator::Advance(float deltaSeconds)
{
    if (!Bind()) return;
    // A callback may swap the controller and cause a new Bind. This extra reference keeps the old
    // states, clips and events alive until the step has unwound.
    const std::shared_ptr<AnimatorController> keep = running;
    if (!EnterPendingState()) return;
    // Negative factors count as 0, so time never runs backwards. A step of 0.1 s at animator speed
    // 2 and state speed 0.5 moves the state by 0.1 s.
    if (!Step(std::max(0.0f, deltaSeconds) * std::max(0.0f, speed) * std::max(0.0f, current->speed))) return;
    // The state's pose at its new time first, so that a state left at its end leaves its last pose behind.
    if (!ApplyPose()) return;
    const AnimatorTransition* transition = ReadyTransition();
    if (!transition) return;
    // Done before the exit and enter callbacks, so a trigger they set again survives for a later
    // step.
    ConsumeTriggers(*transition);
    // ReadyTransition has already checked that the target exists. The second pose shows the new
    // state in this same step, while its events wait for the next one.
    if (ChangeState(*keep->FindState(transition->to), 0.0f)) ApplyPose();
}

bool Animator::EnterPendingState()
{
    if (pending.state) {
        const PendingPlay play = pending;
        // Cleared before the callbacks run, so a Play made from one of them is kept for the next
        // step.
        pending = {};
        return ChangeState(*play.state, play.normalizedTime);
    }
    if (current) return true;
    const AnimatorState* first = running->defaultState.empty() ? nullptr : running->FindState(running->defaultState);
    // A missing or unknown default name falls back to the first state listed; with no states at
    // all, the step ends.
    if (!first && !running->states.empty()) first = &running->states.front();
    return first && ChangeState(*first, 0.0f);
}

bool Animator::ChangeState(const AnimatorState& next, float normalizedTime)
{
    // The old state is told first, while info still describes it. Restarting the current state
    // sends neither exit nor enter.
    if (current && current != &next && !Notify(*current, false)) return false;
    const bool entering = current != &next;
    current = &next;
    info.name = next.name;
    info.length = Length(next);
    info.loop = next.loop;
    // The start is a fraction of the length: 0.5 in a 2 s clip starts at 1 s.
    stateSeconds = std::max(0.0f, normalizedTime) * info.length;
    // A state without length counts as finished from the start, so exit times up to 1 are met at
    // once.
    info.normalizedTime = info.length > 0.0f ? stateSeconds / info.length : 1.0f;
    firstStep = true;
    return !entering || Notify(next, true);
}

bool Animator::Notify(const AnimatorState& state, bool entering)
{
    // A copy, because a behaviour that disables the animator resets info while this loop is still
    // handing it out.
    const AnimatorStateInfo reported = info;
    for (const std::shared_ptr<StateMachineBehaviour>& behaviour : state.behaviours) {
        if (entering) {
            behaviour->OnStateEnter(*this, reported);
        } else {
            behaviour->OnStateExit(*this, reported);
        }
        if (!stillRunning()) return false;
    }
    return true;
}

bool Animator::Step(float deltaSeconds)
{
    const float before = stateSeconds;
    stateSeconds += deltaSeconds;
    // Not wrapped for loops: 5 s into a 2 s clip gives 2.5, two full passes and a half.
    info.normalizedTime = info.length > 0.0f ? stateSeconds / info.length : 1.0f;
    const bool fired = FireEvents(before, stateSeconds);
    firstStep = false;
    return fired;
}

// Events whose time lies in (from, to], or [from, to] on the first step of a state; a looping state fires
// them once per pass it crosses.
bool Animator::FireEvents(float fromSeconds, float toSeconds)
{
    if (!current->clip || current->clip->events.empty()) return true;
    const float length = info.length;
    const bool looping = current->loop && length > 0.0f;
    const float firstPass = looping ? std::floor(fromSeconds / length) : 0.0f;
    const float lastPass = looping ? std::floor(toSeconds / length) : 0.0f;
    if (!looping) {
        // Holding both ends at the length leaves an empty range once the clip is over, so its last
        // event does not repeat every step.
        fromSeconds = std::min(fromSeconds, length);
        toSeconds = std::min(toSeconds, length);
    }
    for (float pass = firstPass; pass <= lastPass; pass += 1.0f) {
        for (const AnimationEvent& event : current->clip->events) {
            // With a 1 s loop, an event at 0.25 and a step from 0.9 to 2.3, passes 0 to 2 give
            // 0.25, 1.25 and 2.25; the last two fire.
            const float at = event.time + pass * length;
            const bool afterStart = firstStep ? at >= fromSeconds : at > fromSeconds;
            if (!afterStart || at > toSeconds) continue;
            if (!FireEvent(event)) return false;
        }
    }
    return true;
}

// By index: a receiver may add components to the object; those hear from the next event on.
bool Animator::FireEvent(const AnimationEvent& event)
{
    const auto& components = gameObject().GetAllComponents();
    // The count is fixed beforehand to leave out components added by receivers, and the size is
    // checked again in case the list shrinks.
    const std::size_t count = components.size();
    bool handled = false;
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component& receiver = *components[i];
        if (receiver.isActiveAndEnabled() && receiver.OnMessage(event.functionName)) handled = true;
    }
    if (!handled) {
        engine().log().Warning("No component on '" + name() + "' handles the animation event '" +
                                   event.functionName + "'",
                               "Animation");
    }
    return stillRunning();
}

const AnimatorTransition* Animator::ReadyTransition()
{
    for (const AnimatorTransition& transition : running->transitions) {
        // An empty from matches any current state except the target itself. The first transition
        // in the list that qualifies wins, so their order is their priority.
        const bool fromHere = transition.from.empty() ? transition.to != current->name : transition.from == current->name;
        if (fromHere && Holds(transition) && running->FindState(transition.to)) return &transition;
    }
    return nullptr;
}

bool Animator::Holds(const AnimatorTransition& transition) const
{
    // With neither conditions nor an exit time there is nothing to wait for, and such a transition
    // is never taken.
    if (transition.conditions.empty() && !transition.hasExitTime) return false;
    // Since normalized time keeps growing in loops, an exit time of 0.75 stays met after the first
    // 75 percent of the first pass.
    if (transition.hasExitTime && info.normalizedTime < transition.exitTime) return false;
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [this](const AnimatorCondition& c) {
        for (const ParameterValue& known : values) {
            if (known.parameter->name != c.parameter) continue;
            // A trigger only has to be set; the condition's own value is ignored for it. A
            // condition on an unknown parameter fails.
            return known.parameter->type == AnimatorParameterType::Trigger ? known.value : known.value == c.value;
        }
        return false;
    });
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition)
{
    for (const AnimatorCondition& condition : transition.conditions) {
        for (ParameterValue& known : values) {
            if (known.parameter->name == condition.parameter && known.parameter->type == AnimatorParameterType::Trigger) {
                // Only triggers named by the transition taken are cleared; others stay set for
                // later.
                known.value = false;
            }
        }
    }
}

float Animator::ClipTime() const
{
    if (info.length <= 0.0f) return 0.0f;
    // A state that does not loop holds its last moment, while a looping one wraps: 5 s in a 2 s
    // clip gives 1 s.
    if (!current->loop) return std::min(stateSeconds, info.length);
    return std::fmod(stateSeconds, info.length);
}

bool Animator::ApplyPose()
{
    if (!current->clip) return true;
    const AnimationClip& clip = *current->clip;
    const float time = ClipTime();
    for (const TransformCurveBinding& binding : clip.transformCurves) {
        Transform* target = binding.path.empty() ? &transform() : transform().Find(binding.path);
        // A path that finds no object is skipped, and the clip's other bindings still apply.
        if (!target) continue;
        switch (binding.property) {
        case AnimatedTransformProperty::LocalPosition:
            target->SetLocalPosition(Evaluated(binding.curve, target->localPosition(), time));
            break;
        case AnimatedTransformProperty::LocalEulerAngles:
            target->SetLocalEulerAngles(Evaluated(binding.curve, target->localEulerAngles(), time));
            break;
        case AnimatedTransformProperty::LocalScale:
            target->SetLocalScale(Evaluated(binding.curve, target->localScale(), time));
            break;
        }
    }
    for (const FloatCurveBinding& binding : clip.floatCurves) {
        Transform* target = binding.path.empty() ? &transform() : transform().Find(binding.path);
        if (target && binding.apply) binding.apply(target->gameObject(), binding.curve.Evaluate(time));
        // Checked after each binding, because apply is a supplied function that may disable the
        // animator.
        if (!stillRunning()) return false;
    }
    return true;
}

bool Animator::stillRunning() const
{
    // A null current shows that Reset ran during a callback, even when the component is enabled
    // again by now.
    return current != nullptr && isActiveAndEnabled();
}
