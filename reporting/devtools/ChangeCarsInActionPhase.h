// The driving scene's car switcher, a developer tool: it replaces the driven car by another active car of the
// catalogue at the same place, through the driving logic's safe spawn, and hands the new car the motion of the
// one it replaces when the new car's input arrives.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class CarInfo;
class ZAV_CarInput;

class ChangeCarsInActionPhase : public Component {
public:
    std::vector<CarInfo*> availableCars;   // the catalogue's active cars in garage order, loaded on first use
    Vector3 velocity{};                    // motion of the car being replaced
    Vector3 angularVelocity{};
    int selectedCar = 0;                   // index into availableCars of the last choice

    // Replaces the driven car by availableCars[index]; nothing without a driven car or for an index out of range.
    void ListCarsValueChanged(int index);
    void OnNewCarInput(ZAV_CarInput* carInput);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadAvailableCars();
};
