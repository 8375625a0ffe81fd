// The test scene's speed label: the selected vehicle's speed read-out in km/h (2 x forward m/s x 3.6), whole
// numbers truncated towards zero, negative when rolling backwards. Empty without a vehicle.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

class Text;
namespace Tarmic {
class VehicleController;
class VehicleManager;
}   // namespace Tarmic

class ZAV_SimpleDashboard : public Component {
public:
    Ref<Text> kmh;
    Ref<Tarmic::VehicleController> _vc;
    Ref<Tarmic::VehicleManager> vehicleManager;
    Ref<Tarmic::VehicleController> manager_selected_target;
    int value = 0;

    void OnVehicleChanged(Tarmic::VehicleController* vehicle);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
