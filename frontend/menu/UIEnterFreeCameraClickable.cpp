/*
 * Opens the free camera on a touch and passes the same touch to its rotate area. Touches are
 * ignored until isInitialized is set.
 */
#include "frontend/menu/UIEnterFreeCameraClickable.h"

#include "actionphase/photo/PhotoModeRotateArea.h"
#include "frontend/menu/UIFreeCamMode.h"
#include "platform/game_object.h"
#include "ui/navigation/UINavigationManager.h"

void UIEnterFreeCameraClickable::OnPointerDown(PointerEventData& eventData)
{
    if (!isInitialized) return;
    UINavigationManager* navigation = UINavigationManager::instance();
    UIFreeCamMode* screen = navigation ? navigation->ShowScreen<UIFreeCamMode>() : nullptr;
    if (!screen) return;
    // The true argument extends the search to inactive children.
    if (PhotoModeRotateArea* area = screen->gameObject().GetComponentInChildren<PhotoModeRotateArea>(true)) {
        area->OnPointerDown(eventData);
    }
}
