// The vehicle list of test scenes: one selected vehicle is enabled and driven, the others wait disabled. Keys
// step through the list; the change-car button and the test loaders select the next one.
//
// An empty list selects nothing. Stepping back activates the chosen vehicle's object as stepping forward does,
// so a vehicle hidden by an earlier step is never driven unseen.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/key_code.h"

namespace Tarmic {

class VehicleController;

class VehicleManager : public Component {
public:
    std::vector<Ref<VehicleController>> vehicles;
    int defaultVehicle = 0;
    KeyCode previousVehicleKey = KeyCode::PageUp;
    KeyCode nextVehicleKey = KeyCode::PageDown;
    KeyCode alternateNextVehicleKey = KeyCode::Tab;
    int m_currentVehicleIdx = -1;
    Ref<VehicleController> m_currentVehicle;
    Event<VehicleController*> VehicleChanged;

    // An index at or past the count changes nothing; a negative one leaves no vehicle selected.
    void SelectVehicle(int index);
    void SelectNextVehicle();
    void SelectPreviousVehicle();
    VehicleController* GetCurrentVehicleController() const;

protected:
    void Start() override;
    void Update() override;

private:
    int count() const { return static_cast<int>(vehicles.size()); }
    void ShowOnly(int index);
    static void SetVehicleEnabled(VehicleController* vehicle, bool enabled);
};

}   // namespace Tarmic
