/*
 * Finds a component by its object's name and hands it a made-up left click. The click goes
 * straight to the handler without a ray cast, so CanBePressed checks by hand what would stop a
 * real pointer.
 */
#include "ScriptButtons.h"

#include "platform/ui_toolkit.h"

namespace {
template <class Pressable>
bool CanBePressed(const Pressable& pressable)
{
    if (!pressable.isActiveAndEnabled() || !pressable.IsInteractable()) return false;
    const GraphicRaycaster* raycaster = pressable.template GetComponentInParent<GraphicRaycaster>();
    return raycaster && raycaster->isActiveAndEnabled();
}

template <class Pressable>
bool PressNamed(Engine& engine, std::string_view objectName)
{
    for (Pressable* pressable : engine.FindObjectsOfType<Pressable>()) {
        // A match that cannot be pressed is passed over, so another object of the same name still
        // gets its chance.
        if (pressable->gameObject().name() != objectName || !CanBePressed(*pressable)) continue;
        PointerEventData click;
        click.button = PointerButton::Left;
        click.clickCount = 1;
        click.eligibleForClick = true;
        pressable->OnPointerClick(click);
        return true;
    }
    return false;
}
}  // namespace

bool PressButtonNamed(Engine& engine, std::string_view objectName)
{
    return PressNamed<Button>(engine, objectName) || PressNamed<Toggle>(engine, objectName);
}
