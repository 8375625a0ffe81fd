/*
 * Subscribes to the button's click at start; a click does nothing while there is no navigation
 * manager.
 */
#include "ui/navigation/GoToBackButton.h"

#include "ui/navigation/UINavigationManager.h"

void GoToBackButton::Start()
{
    button = GetComponent<Button>();
    if (button) button->onClick.Add(this, &GoToBackButton::GoToScreen);
}

void GoToBackButton::GoToScreen()
{
    if (UINavigationManager* manager = UINavigationManager::instance()) manager->Back();
}
