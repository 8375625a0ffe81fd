/*
 * Fills the garage card from the car and new-item managers, and fills it again in full when a
 * bonification popup closes or a new item is discovered. OnEnable subscribes to both events and
 * OnDisable drops them, so they reach the card only while it is enabled. Setup keeps no state of
 * its own and can be repeated freely.
 */
#include "frontend/menu/UIGarageCard.h"

#include "frontend/menu/MenuTexts.h"
#include "monetization/store/UIBonification.h"
#include "platform/ui_text.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerNewItems.h"

void UIGarageCard::Setup()
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    // A missing car manager hides the badge, and the counter below then reads 0 and 0.
    if (GameObject* warning = warningLabel.get()) warning->SetActive(cars && cars->HasCarsToClaim());
    if (Text* label = lbCars.get()) {
        const int owned = cars ? cars->GetNumOfCarsUnlockeds() : 0;
        const int total = cars ? cars->GetTotalNumOfFreeRoamCars() : 0;
        label->SetText(MenuTexts::Format(MenuTexts::Localized(kCounterKey), {std::to_string(owned), std::to_string(total)}));
    }
    ManagerNewItems* newItems = ManagerNewItems::instance();
    if (GameObject* alert = newContentAlert.get()) alert->SetActive(newItems && newItems->IsThereNewContent());
}

void UIGarageCard::OnNewItemDiscovered() { Setup(); }

void UIGarageCard::OnEnable()
{
    UIBonification::OnCloseBonificationPopUp.Add(this, &UIGarageCard::Setup);
    ManagerNewItems::NewItemDiscovered.Add(this, &UIGarageCard::OnNewItemDiscovered);
}

void UIGarageCard::OnDisable()
{
    UIBonification::OnCloseBonificationPopUp.Remove(this, &UIGarageCard::Setup);
    ManagerNewItems::NewItemDiscovered.Remove(this, &UIGarageCard::OnNewItemDiscovered);
}
