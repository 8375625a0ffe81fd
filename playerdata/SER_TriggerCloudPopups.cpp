/*
 * Opens two popups on request through the navigation manager and fills each one after it is shown.
 * Without a manager, or when no popup comes back, the call does nothing.
 */
#include "playerdata/SER_TriggerCloudPopups.h"

#include "monetization/store/UIPurchaseFailed.h"
#include "playerdata/cloud/CloudConflictPanel.h"
#include "ui/navigation/UINavigationManager.h"

void SER_TriggerCloudPopups::ShowMeWhatYouGot(bool userConflict)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    if (CloudConflictPanel* panel = navigation->ShowPopUp<CloudConflictPanel>()) panel->Setup(userConflict);
}

void SER_TriggerCloudPopups::TriggerPurchaseFailed()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    // The reason comes from the component's field, so set it before triggering.
    if (UIPurchaseFailed* popup = navigation->ShowPopUp<UIPurchaseFailed>()) popup->Setup(purchaseFailedReason);
}
