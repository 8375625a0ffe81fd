#include "frontend/garage/UIGarageCarAdded.h"

#include "playerdata/ManagerCarInfo.h"
#include "ui/widgets/UIUtils.h"

std::string UIGarageCarAdded::CarAddedText(const std::string& sentence, int owned, int total)
{
    std::string text = CAR_ADDED_FORMAT;
    text.replace(text.find("{0}"), 3, sentence);
    text.replace(text.find("{1}"), 3, std::to_string(owned));
    text.replace(text.find("{2}"), 3, std::to_string(total));
    return text;
}

// The rate-us ask after hiding comes with the promotional popups.
void UIGarageCarAdded::ConfigurePreShow(PopUpCallback callback)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    if (Text* label = lbCarAdded.get(); label && cars) {
        label->SetText(CarAddedText(ZUNO::UI::UIUtils::LocalizedText(CAR_ADDED_KEY), cars->GetNumOfCarsUnlockeds(),
                                    cars->GetTotalNumOfFreeRoamCars()));
    }
    NavPopUp::ConfigurePreShow(std::move(callback));
}
