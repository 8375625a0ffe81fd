#include "actionphase/hud/UIReturnHomeWarningPopup.h"

#include "ui/navigation/UINavigationManager.h"

void UIReturnHomeWarningPopup::YesButton()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->CloseLastPopUp();
    // Copied first: the action leaves the scene, and with it this popup.
    const std::function<void()> confirmed = action;
    if (confirmed) confirmed();
}
