/*
 * Fills the label with a localized sentence and the unlocked-out-of-total car count before the
 * popup shows, then lets ManagerPopups decide whether UIRateUs follows once it has hidden.
 */
#include "frontend/garage/UIGarageCarAdded.h"

#include "frontend/menu/UIRateUs.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/store/PopupBehaviour.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UIUtils.h"

std::string UIGarageCarAdded::CarAddedText(const std::string& sentence, int owned, int total)
{
    // Each placeholder is searched for after the previous one is filled, because the text has
    // shifted by then. The 3 is the placeholder's length, and the format must hold all three or
    // replace throws. "New car", 4 and 30 give "New car 4/30" with the count in bold.
    std::string text = CAR_ADDED_FORMAT;
    text.replace(text.find("{0}"), 3, sentence);
    text.replace(text.find("{1}"), 3, std::to_string(owned));
    text.replace(text.find("{2}"), 3, std::to_string(total));
    return text;
}

void UIGarageCarAdded::ConfigurePreShow(PopUpCallback callback)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    if (Text* label = lbCarAdded.get(); label && cars) {
        label->SetText(CarAddedText(ZUNO::UI::UIUtils::LocalizedText(CAR_ADDED_KEY), cars->GetNumOfCarsUnlockeds(),
                                    cars->GetTotalNumOfFreeRoamCars()));
    }
    NavPopUp::ConfigurePreShow(std::move(callback));
}

// Once gone, the rate-us popup follows when its conditions hold.
void UIGarageCarAdded::ConfigurePostHide(PopUpCallback callback)
{
    NavPopUp::ConfigurePostHide(std::move(callback));
    ManagerPopups* popups = ManagerPopups::instance();
    if (!popups || !popups->CheckRateUsConditions(popups->GetPopup(ABTest_popups::PopupType::rate_us))) return;
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowPopUp<UIRateUs>();
}
