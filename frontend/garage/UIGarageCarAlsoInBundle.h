// Offered before a car is bought alone while it is also sold in a car pack the player has nothing of: buy the
// car with the currency chosen on the garage button, or open the store on the car packs.
#pragma once

#include "platform/object.h"
#include "playerdata/CarID.h"
#include "playerdata/RequirementType.h"
#include "ui/navigation/NavPopUp.h"

class CarInfo;
class UIGarage;

class UIGarageCarAlsoInBundle : public NavPopUp {
public:
    void Init(CarID carID, UIGarage* garage, RequirementType type);
    void BuyCar();
    void GoToBundle();
    void BuySuccessfullCallback();
    void BuyCancelledCallback(int amount);

    Ref<UIGarage> garage;
    CarInfo* carInfo = nullptr;   // the catalogue's, which outlives every popup
    RequirementType type = RequirementType::none;
};
