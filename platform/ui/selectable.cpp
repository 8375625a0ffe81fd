/*
 * Turns pointer, selection and interactability flags into one state and tints the target graphic
 * to match. Handlers change their flag first and then call UpdateTint, which works the state out
 * afresh, so no state is stored that could disagree with the flags. Button builds on this and
 * raises its click from the pointer or from Press.
 */
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/ui_toolkit.h"

namespace {

Color Scaled(Color color, float multiplier)
{
    return {Mathf::Clamp01(color.r * multiplier), Mathf::Clamp01(color.g * multiplier),
            Mathf::Clamp01(color.b * multiplier), Mathf::Clamp01(color.a * multiplier)};
}

}  // namespace

void Selectable::SetInteractable(bool value)
{
    isInteractableFlag = value;
    // Drops a press in progress, so the control does not come back looking pressed when it is
    // enabled again.
    if (!value) pointerDown = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const
{
    return isInteractableFlag && CanvasGroup::Combined(gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    // The old graphic is set back to white, or it would keep the tint of the last state.
    if (target) target->SetTint(Color::white());
    target = graphic;
    UpdateTint();
}

// The order is the priority: a pressed control under the pointer shows as pressed, and a disabled
// one ignores all three flags.
SelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    if (hasSelection) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::UpdateTint()
{
    if (!target || transition != Transition::ColorTint) return;
    Color tint = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Selected: tint = colors.selectedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    target->SetTint(Scaled(tint, colors.colorMultiplier));
}

void Selectable::Select()
{
    if (UiSystem* ui = UiSystem::Of(engine())) ui->events().SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    pointerDown = true;
    Select();
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    // Interactability is not tested here, so a press is released even if the control was disabled
    // meanwhile.
    if (eventData.button != PointerButton::Left) return;
    pointerDown = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData& eventData)
{
    (void)eventData;
    pointerInside = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData& eventData)
{
    (void)eventData;
    pointerInside = false;
    UpdateTint();
}

void Selectable::OnSelect()
{
    hasSelection = true;
    UpdateTint();
}

void Selectable::OnDeselect()
{
    hasSelection = false;
    UpdateTint();
}

void Selectable::Awake()
{
    if (!target) target = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    UpdateTint();
}

void Selectable::OnDisable()
{
    // Clearing the flags makes OnEnable start from a state without old pointer or selection marks.
    pointerDown = pointerInside = hasSelection = false;
    if (target) target->SetTint(Color::white());
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

void Button::Press()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

bool Selectable::IsNavigable() const
{
    if (navigation == NavigationMode::None || !isActiveAndEnabled() || !IsInteractable()) return false;
    // Controls in a group that lets the pointer through are also skipped by navigation.
    if (!CanvasGroup::Combined(gameObject()).blocksRaycasts) return false;
    const Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas && canvas->isActiveAndEnabled();
}
