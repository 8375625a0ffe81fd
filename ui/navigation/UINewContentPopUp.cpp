/*
 * Leaves the what's-new popup for the multiplayer entry; the access event is sent even when there
 * is no manager to navigate with.
 */
#include "ui/navigation/UINewContentPopUp.h"

#include "frame/analytics/ManagerAnalytics.h"
#include "ui/navigation/UINavigationManager.h"

void UINewContentPopUp::GoMultiAccess()
{
    ClosePopup();
    if (UINavigationManager* manager = Manager()) {
        manager->ShowScreen(kGameModeScreen);
        manager->ShowPopUp(manager->GetPopUp(kMultiplayerPopUp));
    }
    SendWhatsNewAccess();
}

void UINewContentPopUp::SendWhatsNewAccess()
{
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::netplayer_whats_new_access, {});
}
