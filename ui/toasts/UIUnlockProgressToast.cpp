/*
 * Restarts a reusable toast for one car: both sequences are finished, the layout recorded at
 * wake-up is put back, then the picture, gauge and counter are set before the entrance sequence
 * plays. The same reset runs before hiding. The close delay found at wake-up is kept aside,
 * because a full unlock overwrites the live one.
 */
#include "ui/toasts/UIUnlockProgressToast.h"

#include <algorithm>

#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/toasts/UIProgressToast.h"
#include "ui/widgets/CarMiniature.h"
#include "ui/widgets/UINumberIncrementEffect.h"
#include "ui/widgets/UISound.h"

void UIUnlockProgressToast::Awake()
{
    NavToast::Awake();
    initialPanelPositions.clear();
    for (const Ref<RectTransform>& content : contents) {
        initialPanelPositions.push_back(content ? content->anchoredPosition() : Vector2{});
    }
    _timeToClose = timeToClose;
    RestoreInitialState();
}

void UIUnlockProgressToast::RestoreInitialState()
{
    for (std::size_t i = 0; i < contents.size() && i < initialPanelPositions.size(); ++i) {
        if (contents[i]) contents[i]->SetAnchoredPosition(initialPanelPositions[i]);
    }
    if (lblTitleCongrats) lblTitleCongrats->SetAlpha(0.0f);
    if (lblTitleProgress) lblTitleProgress->SetAlpha(1.0f);
}

void UIUnlockProgressToast::ConfigureToastAndPlay(CarID car, float percentage)
{
    // Both sequences end before the reset, so that neither writes over the restored positions
    // afterwards.
    if (inSequence) inSequence->ForceFinish();
    if (unlockCompleteSequence) unlockCompleteSequence->ForceFinish();
    RestoreInitialState();
    carID = car;
    ShowCarPicture();
    if (inSequence && spRadialFill) {
        for (ZavSequenceStep& step : inSequence->sequenceSteps) {
            if (step.animationType != AnimType::Fill || step.target.get() != &spRadialFill->gameObject()) continue;
            step.targetFloat = percentage;
            // The gauge starts a quarter below its target but not below empty: 0.6 fills from
            // 0.35, 0.1 from 0.
            spRadialFill->SetFillAmount(std::clamp(percentage - 0.25f, 0.0f, 1.0f));
            inSequence->ForceSetup();
            break;
        }
    }
    // The fraction is cut off, not rounded: 0.756 counts from 50 to 75.
    const int percent = static_cast<int>(percentage * 100.0f);
    if (lblPercentage) lblPercentage->Setup(percent - 25, percent);
    if (inSequence) inSequence->PlaySequence();
    if (percentage == 1.0f) {
        if (unlockCompleteSequence) unlockCompleteSequence->PlaySequence();
        timeToClose = -1.0f;
        return;
    }
    // Brings back the delay that an earlier full unlock replaced with -1.
    timeToClose = _timeToClose;
}

void UIUnlockProgressToast::ShowCarPicture()
{
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* info = cars ? cars->GetCarInfoByCarID(carID) : nullptr;
    if (spCarThumbnail && info) spCarThumbnail->SetTexture(CarMiniature::PictureOf(*info));
}

void UIUnlockProgressToast::ConfigurePreHide()
{
    NavToast::ConfigurePreHide();
    RestoreInitialState();
}

void UIUnlockProgressToast::LaunchSound(int sound)
{
    // Keeps out sound 3, the cancel sound that the shared player also knows.
    if (sound >= 0 && sound <= 2) UIProgressToast::LaunchSound(sound);
}

void UIUnlockProgressToast::GoToGarage() { UIProgressToast::ClaimCar(carID); }
