#include "ScriptButtons.h"

#include "platform/ui_toolkit.h"

namespace {
bool CanBePressed(const Button& button)
{
    if (!button.isActiveAndEnabled() || !button.IsInteractable()) return false;
    const GraphicRaycaster* raycaster = button.GetComponentInParent<GraphicRaycaster>();
    return raycaster && raycaster->isActiveAndEnabled();
}
}  // namespace

bool PressButtonNamed(Engine& engine, std::string_view objectName)
{
    for (Button* button : engine.FindObjectsOfType<Button>()) {
        if (button->gameObject().name() != objectName || !CanBePressed(*button)) continue;
        PointerEventData click;
        click.button = PointerButton::Left;
        click.clickCount = 1;
        click.eligibleForClick = true;
        button->OnPointerClick(click);
        return true;
    }
    return false;
}
