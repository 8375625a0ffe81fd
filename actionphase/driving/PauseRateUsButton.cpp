/*
 * Shows the content and rewires the button's tap, looking up the popup manager at tap time rather
 * than at refresh.
 */
#include "actionphase/driving/PauseRateUsButton.h"

#include "monetization/store/ManagerPopups.h"
#include "platform/game_object.h"

void PauseRateUsButton::Refresh() const
{
    if (GameObject* shown = content.get()) shown->SetActive(true);
    Button* tap = button.get();
    if (!tap) return;
    tap->onClick.RemoveAllListeners();
    tap->onClick.Add(*tap, 1, [] {
        if (ManagerPopups* popups = ManagerPopups::instance()) popups->RateUsClick();
    });
}
