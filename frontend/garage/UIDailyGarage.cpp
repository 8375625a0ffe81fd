/*
 * Keeps the days-left label in step with ManagerRewards and plays the card's entrance. Enabling
 * subscribes to the claim and screen events, refreshes the label and starts the tweens; disabling
 * drops both subscriptions. The event handlers lead to UpdateCardState, which reads the count
 * afresh instead of storing it.
 */
#include "frontend/garage/UIDailyGarage.h"

#include <string>
#include <typeinfo>

#include "frame/LocalizationManager.h"
#include "frontend/garage/UIGarage.h"
#include "monetization/store/UIDailyReward.h"
#include "monetization/store/UIDailyRewardElement.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/tween.h"
#include "platform/tween_shortcuts.h"
#include "platform/tween_ui_shortcuts.h"
#include "platform/ui_text.h"
#include "playerdata/ManagerRewards.h"
#include "ui/animation/ZavSequenceManager.h"
#include "ui/navigation/UINavigationManager.h"

void UIDailyGarage::UpdateCardState()
{
    const ManagerRewards* rewards = ManagerRewards::instance();
    Text* label = lbDaysToClaim.get();
    // With the localisation, the rewards or the label absent, the old text stays.
    if (!LocalizationManager::instance() || !rewards || !label) return;
    label->SetText(UIDailyRewardElement::ComeEveryDayText(rewards->GetDaysBeforeBigReward()));
}

void UIDailyGarage::ClickAction()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowPopUp<UIDailyReward>();
}

void UIDailyGarage::OnScreenShowed(NavScreen* screen)
{
    // The exact type is compared, so a screen derived from UIGarage does not count. The null test
    // must come first, as typeid on a dereferenced null pointer throws.
    if (screen && typeid(*screen) == typeid(UIGarage)) UpdateCardState();
}

void UIDailyGarage::OnDailyRewardClaim(int, CarID) { UpdateCardState(); }

void UIDailyGarage::AnimateDailyGarage()
{
    // Leaves before the scale and alpha are zeroed; otherwise the card would stay invisible with
    // animation off.
    if (!ZavSequenceManager::IsSystemEnabled()) return;
    // Earlier tweens are finished before the start values are set; completing them later would put
    // the end values back.
    if (scaleTween) scaleTween.Complete();
    if (fadeTween) fadeTween.Complete();
    transform().SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
    scaleTween = DOScale(transform(), 1.0f, kEntranceSeconds).SetEase(Ease::OutQuad).SetAutoKill(true);
    scaleTween.Play();
    // The fade needs a CanvasGroup; without one the card only grows.
    if (CanvasGroup* group = gameObject().GetComponent<CanvasGroup>()) {
        group->SetAlpha(0.0f);
        fadeTween = DOFade(*group, 1.0f, kEntranceSeconds).SetEase(Ease::OutQuad).SetAutoKill(true);
        fadeTween.Play();
    }
}

// The card comes in with the garage page it sits on, and refreshes whenever the garage screen is shown.
void UIDailyGarage::OnEnable()
{
    ManagerRewards::OnDailyRewardClaim.Add(this, &UIDailyGarage::OnDailyRewardClaim);
    UINavigationManager::ScreenShowed.Add(this, &UIDailyGarage::OnScreenShowed);
    UpdateCardState();
    AnimateDailyGarage();
}

void UIDailyGarage::OnDisable()
{
    ManagerRewards::OnDailyRewardClaim.Remove(this, &UIDailyGarage::OnDailyRewardClaim);
    UINavigationManager::ScreenShowed.Remove(this, &UIDailyGarage::OnScreenShowed);
}
