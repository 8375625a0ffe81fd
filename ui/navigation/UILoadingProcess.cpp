/*
 * Ties the cursor and the back action to the popup's life: pre-show turns both off, and pre-hide
 * turns the cursor back on.
 */
#include "ui/navigation/UILoadingProcess.h"

#include "vehicle/input/InputControllerManager.h"

namespace {
void EnableCursor(bool enabled)
{
    // Without an input controller the call does nothing.
    if (InputControllerManager* input = InputControllerManager::instance()) input->EnableCursor(enabled);
}
}  // namespace

void UILoadingProcess::ConfigurePreShow(PopUpCallback callback)
{
    EnableCursor(false);
    backButtonAllowed = false;
    NavPopUp::ConfigurePreShow(std::move(callback));
}

void UILoadingProcess::ConfigurePreHide(PopUpCallback callback)
{
    EnableCursor(true);
    NavPopUp::ConfigurePreHide(std::move(callback));
}
