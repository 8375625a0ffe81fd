/*
 * Turns a click into a request to the navigation manager for the configured screen type; without a
 * button or a manager nothing happens.
 */
#include "ui/navigation/GoToScreenButton.h"

#include "platform/engine.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/UINavigationManager.h"

void GoToScreenButton::Start()
{
    Button* button = GetComponent<Button>();
    if (!button) return;
    // Clears listeners added to the button before this point, so code that adds its own has to do
    // so later.
    button->onClick.RemoveAllListeners();
    button->onClick.Add(this, &GoToScreenButton::GoToScreen);
}

void GoToScreenButton::GoToScreen()
{
    if (!engine().types().Has(screenType_readOnly)) return;
    if (UINavigationManager* manager = UINavigationManager::instance()) manager->ShowScreen(screenType_readOnly);
}
