// The service that knows what each car wears. A car's look is a CarCustomizationSet: one preset id per kind.
// The manager reads a car's set from its saved record, filling unchosen kinds with the car's defaults (no skin,
// and otherwise the first tier-0 item of each kind in the car's inventory entry), dresses a car object in a
// set, previews one item, saves a set back and announces it, prices an item and converts sets to and from the
// JSON text that online peers exchange.
//
// Text from a peer is read strictly: it must be a JSON object of at most 4 KB; a value that is not a string is
// unset; the car must be in the catalogue; every id must be one of that car's items of its kind (the wheel by
// its model name), else the kind's default. The format written is unchanged.
#pragma once

#include <functional>
#include <string>

#include "customization/model/CarCustomizationSet.h"
#include "customization/model/CustomizationItem.h"
#include "customization/model/PaintFinish.h"
#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "frame/remote_config/TierData.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"

class CarStatus;

namespace Customization {
class ManagerCustomization : public ZUNO::Singleton<ManagerCustomization>, public ManagerableBase {
public:
    static constexpr const char* CUSTOM_SKIN_ID = "CUSTOM_SKIN";
    static constexpr std::size_t kMaxJsonBytes = 4096;

    // Raised when a set has been saved for a car; while paused only the last car is announced, after the resume.
    static inline Event<CarID> OnCustomizationSet;

    static void ResetForNewRun() { OnCustomizationSet.Clear(); }
    TORVANE_RUN_WIDE_STATE(ManagerCustomization);

    // Once the profile and the car catalogue are up.
    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;

    // The car's saved set with its defaults filled in; a car without a catalogue record reads all-default.
    CarCustomizationSet GetSavedData(const CarStatus& car);
    // Writes the nine ids into the car's record (a car without one is left alone).
    void SaveDataNoCallback(const CarStatus& car, const CarCustomizationSet& set);
    void SaveData(const CarStatus& car, const CarCustomizationSet& set);
    // dummyCar: a display car (garage, workshop, thumbnails) rather than the driven one.
    void ApplyCustomizationToCar(CarStatus& car, const CarCustomizationSet& set, bool dummyCar);
    void LoadAndApplyCarCustomization(CarStatus& car, bool dummycar);
    void LoadAndApplyCarCustomization(const CarCustomizationSet& customSet, CarStatus& car, bool dummycar);
    // Previews one item on the car without saving.
    void PaintItem(CarStatus& car, CustomizationModule module, const std::string& itemID, bool dummyCar);
    static bool IsCarOwned(const CarStatus& car);

    // The tier row of the car's first item with that id; the empty tier for no item or an extra mesh.
    static TierData GetItemPrice(const CarStatus& car, CustomizationModule module, const std::string& itemID);
    // "<car>_<finish>_<kind>_<item id>".
    static std::string GetAnalyticItemID(CarID carID, PaintFinish paintFinish, CustomizationItem customizationItem,
                                         const std::string& itemID);

    static std::string GetJSON_Customization(const CarCustomizationSet& set);
    // The nine ids as the car's record holds them, without defaults.
    static std::string GetJSON_Customization(const CarStatus& car);
    static CarCustomizationSet GetCustomization_FromJSON(CarID carID, const std::string& json);

    std::string currentWheelID;   // the wheel of the set read or applied last, or of the last wheel preview
    bool pendingOnCustomizationSetBroadcast = false;
    CarID pendingCarID = CarID::none;

protected:
    void Update() override;

private:
    void ApplyWithoutSkin(CarStatus& car, const CarCustomizationSet& set, bool dummyCar);
};
}  // namespace Customization
