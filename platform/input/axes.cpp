// Named axes. Keys move the value towards their target at the sensitivity and let it fall back at the gravity;
// with snap, reversing the keys jumps to 0 first. A stick reads straight through, and whichever of keys and
// stick is further from 0 wins.
#include <algorithm>
#include <cmath>

#include "platform/input.h"

float Input::KeyTarget(const InputAxis& axis) const
{
    const auto held = [this](const std::vector<KeyCode>& list) {
        return std::any_of(list.begin(), list.end(), [this](KeyCode key) { return GetKey(key); });
    };
    // Both directions held cancel out.
    return (held(axis.positiveKeys) ? 1.0f : 0.0f) - (held(axis.negativeKeys) ? 1.0f : 0.0f);
}

float Input::StickValue(const InputAxis& axis) const
{
    const Gamepad* pad = currentGamepad();
    if (!pad || axis.stickAxis < 0 || axis.stickAxis >= static_cast<int>(GamepadAxis::Count)) return 0.0f;
    return std::clamp(pad->Axis(static_cast<GamepadAxis>(axis.stickAxis)), -1.0f, 1.0f);
}

void Input::UpdateAxes(float deltaSeconds)
{
    for (AxisState& state : axes) {
        const InputAxis& axis = state.settings;
        const float target = KeyTarget(axis);
        float& value = state.value;
        if (target == 0.0f) {
            value = Mathf::MoveTowards(value, 0.0f, axis.gravity * deltaSeconds);
            continue;
        }
        if (axis.snap && value * target < 0.0f) value = 0.0f;
        value = Mathf::MoveTowards(value, target, axis.sensitivity * deltaSeconds);
    }
}

const Input::AxisState* Input::FindAxis(std::string_view name) const
{
    for (const AxisState& state : axes) {
        if (state.settings.name == name) return &state;
    }
    return nullptr;
}

float Input::GetAxis(std::string_view name) const
{
    const AxisState* state = FindAxis(name);
    if (!state) return 0.0f;
    const float stick = StickValue(state->settings);
    return std::fabs(stick) > std::fabs(state->value) ? stick : state->value;
}

float Input::GetAxisRaw(std::string_view name) const
{
    const AxisState* state = FindAxis(name);
    if (!state) return 0.0f;
    const float fromKeys = KeyTarget(state->settings);
    return fromKeys != 0.0f ? fromKeys : StickValue(state->settings);
}

void Input::SetAxis(InputAxis axis)
{
    for (AxisState& state : axes) {
        if (state.settings.name == axis.name) {
            state.settings = std::move(axis);
            return;
        }
    }
    axes.push_back({std::move(axis), 0.0f});
}
