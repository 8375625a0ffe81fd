/*
 * Holds one car and one currency from Init until the player chooses. Buying tries the purchase in
 * that currency and hands the outcome to UIGarage, as a bought car or as a shortfall, while the
 * pack choice leaves for the store. Init has to run first, since BuyCar does nothing without a
 * car.
 */
#include "frontend/garage/UIGarageCarAlsoInBundle.h"

#include "frontend/garage/UIGarage.h"
#include "monetization/store/UIStore.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/navigation/UINavigationManager.h"

void UIGarageCarAlsoInBundle::Init(CarID carID, UIGarage* garageScreen, RequirementType currency)
{
    garage = garageScreen ? Ref<UIGarage>(*garageScreen) : Ref<UIGarage>();
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    carInfo = cars ? cars->GetCarInfoByCarID(carID) : nullptr;
    type = currency;
}

void UIGarageCarAlsoInBundle::BuyCar()
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    if (!carInfo || !cars) return;
    if (cars->PurchaseCar(carInfo->carID, type)) {
        BuySuccessfullCallback();
        return;
    }
    // PurchaseCar answers only yes or no, so each refusal ends here, with the amount taken from
    // the car's price in the chosen currency.
    BuyCancelledCallback(carInfo->carPrice->GetCurrencyToUnlock(type));
}

void UIGarageCarAlsoInBundle::GoToBundle()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    UIStore* store = navigation ? navigation->ShowScreen<UIStore>() : nullptr;
    if (!store) return;
    store->ScrollRepositionByTab(UIStore::ShopTabTypes::offer_packs, true, UIStore::Placement::bundle_garage);
    store->SetPlacement(UIStore::Placement::bundle_garage);
}

// The popup closes before the celebration starts.
void UIGarageCarAlsoInBundle::BuySuccessfullCallback()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        navigation->ForceUnstackPopUp<UIGarageCarAlsoInBundle>();
    }
    if (UIGarage* screen = garage.get()) screen->OnCarBought();
}

void UIGarageCarAlsoInBundle::BuyCancelledCallback(int amount)
{
    // Video tokens get no shortfall popup; the store's free tab opens instead.
    if (type == RequirementType::video_tokens) {
        UIGarage::OpenStoreFreeTab();
        return;
    }
    UIGarage::ShowNeedMoreCredits(type, amount);
}
