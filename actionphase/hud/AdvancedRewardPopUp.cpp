#include "actionphase/hud/AdvancedRewardPopUp.h"

#include "ui/navigation/UIBlankScreen.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/InputControllerManager.h"

void AdvancedRewardPopUp::Hide()
{
    if (skipButton) skipButton->onClick.RemoveAllListeners();
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    navigation->ToggleUserInput(true);
    navigation->Back();
    navigation->ForceUnstackScreen<UIBlankScreen>();
}

void AdvancedRewardPopUp::ConfigurePostShow(PopUpCallback callback)
{
    isSowing = true;
    NavPopUp::ConfigurePostShow(std::move(callback));
    if (skipButton) {
        skipButton->onClick.Remove(EventKey::Member(this, &AdvancedRewardPopUp::Hide));
        skipButton->onClick.Add(this, &AdvancedRewardPopUp::Hide);
    }
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(true);
    if (InputControllerManager* input = InputControllerManager::instance()) input->enableFTUEReward = true;
}

void AdvancedRewardPopUp::ConfigurePreHide(PopUpCallback callback)
{
    NavPopUp::ConfigurePreHide(std::move(callback));
    isSowing = false;
    if (InputControllerManager* input = InputControllerManager::instance()) input->enableFTUEReward = false;
}
