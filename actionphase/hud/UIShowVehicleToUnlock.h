// The carrier that tells the garage which car to show once it has loaded: put on a new, empty object just before
// the garage scene loads, it survives the scene change and the garage's start-up reads it. A plain hand-off names
// the car and whether to open its workshop; a purchase hand-off also carries the bought skin and what was paid.
#pragma once

#include <string>

#include "platform/component.h"
#include "playerdata/CarID.h"

class UIShowVehicleToUnlock : public Component {
public:
    // Sets exactly the car and the workshop choice; the purchase fields stay empty.
    void Init(CarID car, bool customize);
    // A purchase hand-off: every field, opening the car's workshop.
    void InitPurchase(CarID car, const std::string& boughtSkin, bool ownsCar, bool ownsSkin, int paid);

    CarID carID = CarID::car_000;
    bool isPurchase = false;
    bool goToCustomize = false;
    std::string skin;
    bool hasCar = false;
    bool hasSkin = false;
    int price = 0;

protected:
    void Awake() override;
};
