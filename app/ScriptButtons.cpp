#include "ScriptButtons.h"

#include "platform/ui_toolkit.h"

namespace {
bool CanBePressed(const Selectable& control)
{
    if (!control.isActiveAndEnabled() || !control.IsInteractable()) return false;
    const GraphicRaycaster* raycaster = control.GetComponentInParent<GraphicRaycaster>();
    return raycaster && raycaster->isActiveAndEnabled();
}

template <class Control>
bool ScriptButtonsClickFirst(Engine& engine, std::string_view objectName)
{
    for (Control* control : engine.FindObjectsOfType<Control>()) {
        if (control->gameObject().name() != objectName || !CanBePressed(*control)) continue;
        PointerEventData click;
        click.button = PointerButton::Left;
        click.clickCount = 1;
        click.eligibleForClick = true;
        control->OnPointerClick(click);
        return true;
    }
    return false;
}
}  // namespace

bool PressButtonNamed(Engine& engine, std::string_view objectName)
{
    return ScriptButtonsClickFirst<Button>(engine, objectName) || ScriptButtonsClickFirst<Toggle>(engine, objectName);
}
