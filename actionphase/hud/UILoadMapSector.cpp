/*
 * Raises the shared loading flag before the base class prepares the showing, and clears it only
 * after the base hide call has returned.
 */
#include "actionphase/hud/UILoadMapSector.h"

#include "frame/ManagerScenes.h"

void UILoadMapSector::ConfigurePreShow(ScreenCallback callback)
{
    ManagerScenes::isLoadingScenes = true;
    SetbackButtonAllowed(false);
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UILoadMapSector::ConfigurePreHide(ScreenCallback callback)
{
    NavScreen::ConfigurePreHide(std::move(callback));
    ManagerScenes::isLoadingScenes = false;
}
