// The service that knows what each car wears. A car's look is a CarCustomizationSet: one preset id per kind.
// The manager reads a car's set from its saved record, filling unchosen kinds with the car's defaults (no skin,
// and otherwise the first tier-0 item of each kind in the car's inventory entry), and dresses a car object in a
// set.
//
// Dressing covers the body colour today: a car without a skin wears its saved body colour, and every other kind
// its default, which is the template's own look until the preset database comes with the workshop. A set that
// names a skin is worn as the saved look without the skin: no skin preset is known yet.
#pragma once

#include <functional>
#include <string>

#include "customization/model/CarCustomizationSet.h"
#include "frame/IManagerable.h"
#include "frame/Singleton.h"

class CarStatus;

namespace Customization {
class ManagerCustomization : public ZUNO::Singleton<ManagerCustomization>, public ManagerableBase {
public:
    static constexpr const char* CUSTOM_SKIN_ID = "CUSTOM_SKIN";

    // Once the profile and the car catalogue are up.
    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;

    // The car's saved set with its defaults filled in; a car without a catalogue record reads all-default.
    CarCustomizationSet GetSavedData(const CarStatus& car);
    // dummyCar: a display car (garage, workshop, thumbnails) rather than the driven one.
    void ApplyCustomizationToCar(CarStatus& car, const CarCustomizationSet& set, bool dummyCar);
    void LoadAndApplyCarCustomization(CarStatus& car, bool dummycar);
    void LoadAndApplyCarCustomization(const CarCustomizationSet& customSet, CarStatus& car, bool dummycar);

    std::string currentWheelID;   // the wheel of the set read or applied last

protected:
    void Update() override;
};
}  // namespace Customization
