/*
 * Reports the popup's life to the scheduler: a showing counts once the popup has been shown, and
 * the wait restarts as it starts to hide, whether or not the player accepted.
 */
#include "frontend/menu/UIRateUs.h"

#include "monetization/store/ManagerPopups.h"
#include "monetization/store/PopupBehaviour.h"
#include "ui/navigation/UINavigationManager.h"

// A scheduler without a rate-us rule counts nothing.
void UIRateUs::ConfigurePostShow(PopUpCallback callback)
{
    ManagerPopups* popups = ManagerPopups::instance();
    if (PopupBehaviour* rule = popups ? popups->GetPopup(ABTest_popups::PopupType::rate_us) : nullptr) ++rule->timesShowed;
    NavPopUp::ConfigurePostShow(std::move(callback));
}

void UIRateUs::ConfigurePreHide(PopUpCallback callback)
{
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->RestartChrono();
    NavPopUp::ConfigurePreHide(std::move(callback));
}

void UIRateUs::AcceptButton()
{
    // Goes back first, so the popup is asked to close before the rating step starts.
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->Back();
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->RateUsClick();
}
