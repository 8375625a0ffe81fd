/*
 * Lets a press through to the remote button only when online with a video loaded, and otherwise
 * signals that nothing is ready and shows a toast.
 */
#include "monetization/ads/UIRewardButtonStore.h"

#include "frame/TimeManager.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/navigation/UIToastMessage.h"

void UIRewardButtonStore::ConsumeIncentivized()
{
    const TimeManager* time = TimeManager::instance();
    // A missing TimeManager counts as offline and selects the no-internet text.
    const bool online = time && time->isInternetAvailable();
    if (online && IsVideoLoaded()) {
        UIRewardButtonRemote::ConsumeIncentivized();
        return;
    }
    NotifyNotReady();
    UINavigationManager* navigation = UINavigationManager::instance();
    UIToastMessage* message = navigation ? navigation->ShowPopUp<UIToastMessage>() : nullptr;
    if (message) message->Setup(online ? kNoVideoKey : kNoInternetKey, kMessageSeconds);
}
