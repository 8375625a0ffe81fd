/*
 * Switches toggles on and off and keeps a group to one lit toggle. A change goes through
 * Toggle::Set, which asks its group to switch the others off, and their own Set calls lead back
 * into the group. The group holds references to toggles that come and go as they are enabled and
 * disabled.
 */
#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui_toolkit.h"

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& toggle) { return toggle && toggle->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& toggle : toggles) {
        if (toggle && toggle->isOn()) on.push_back(toggle.get());
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    const bool allowed = allowSwitchOff;
    // Without this, Set would switch the last lit toggle straight back on.
    allowSwitchOff = true;
    // Works on a copy, as callbacks may change the group's list during the loop.
    for (const Ref<Toggle>& toggle : std::vector<Ref<Toggle>>(toggles)) {
        if (toggle) toggle->Set(false, sendCallback);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle& toggle)
{
    for (const Ref<Toggle>& entry : toggles) {
        // SetGroup and OnEnable may both register the same toggle.
        if (entry.get() == &toggle) return;
    }
    toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    // References to destroyed toggles are cleared out on the way.
    std::erase_if(toggles, [&toggle](const Ref<Toggle>& entry) { return !entry || entry.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback)
{
    for (const Ref<Toggle>& other : std::vector<Ref<Toggle>>(toggles)) {
        if (other && other.get() != &toggle && other->isOn()) other->Set(false, sendCallback);
    }
}

void Toggle::Set(bool value, bool sendCallback)
{
    const bool before = on;
    on = value;
    ToggleGroup* host = groupRef.get();
    if (host && host->isActiveAndEnabled() && isActiveAndEnabled()) {
        // `on` already has the new value, so the group's answer includes this toggle. Switching
        // off the last lit one is refused unless the group allows it.
        if (on || (!host->AnyTogglesOn() && !host->allowSwitchOff)) {
            on = true;
            host->NotifyToggleOn(*this, sendCallback);
        }
    }
    ShowCheckmark();
    // Compares with the state before the call, so a refused switch-off raises nothing.
    if (sendCallback && on != before) onValueChanged.Raise(on);
}

void Toggle::ShowCheckmark()
{
    if (checkmark) checkmark->SetEnabled(on);
}

void Toggle::SetGraphic(Graphic* value)
{
    checkmark = value;
    ShowCheckmark();
}

void Toggle::SetGroup(ToggleGroup* value)
{
    if (groupRef) groupRef->Unregister(*this);
    groupRef = value;
    if (!value) return;
    value->Register(*this);
    // Joining while lit switches the group's other toggles off.
    if (on && isActiveAndEnabled()) value->NotifyToggleOn(*this, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!on);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (groupRef) groupRef->Register(*this);
    ShowCheckmark();
}

void Toggle::OnDisable()
{
    Selectable::OnDisable();
    if (groupRef) groupRef->Unregister(*this);
}
