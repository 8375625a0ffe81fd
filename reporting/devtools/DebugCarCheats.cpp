/*
 * Hooks the Button on its own object at start; without a button or a navigation manager, nothing
 * happens.
 */
#include "reporting/devtools/DebugCarCheats.h"

#include "frontend/menu/UICheats.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/UINavigationManager.h"

void DebugCarCheats::Start()
{
    if (Button* button = GetComponent<Button>()) button->onClick.Add(this, &DebugCarCheats::ClickButton);
}

void DebugCarCheats::ClickButton()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen<UICheats>();
}
