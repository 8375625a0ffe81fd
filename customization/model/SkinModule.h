// A car's skins. Its id list also carries the skins the player bought for this car while the car is open in the
// workshop, even when the inventory does not offer them: the last bought first, before the inventory's skins.
// The workshop tells which car is open and what was bought for it through openWorkshopCar.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "customization/model/PresetDatabase.h"
#include "customization/model/PresetModule.h"
#include "customization/model/Skin.h"
#include "playerdata/CarID.h"

namespace Customization {
struct SkinModuleNames {
    static constexpr const char* kName = "Skin";
    static std::vector<std::string> Of(const PresetDatabase& db) { return db.GetSkinNames(); }
};

class SkinModule : public PresetModule<Skin, SkinModuleNames> {
public:
    struct OpenCar {
        CarID car = CarID::none;
        std::vector<std::string> purchasedSkins;   // in the order they were bought
    };
    // The car open in the workshop with its bought skins; none (or no hook) when no car is open there.
    static inline std::function<std::optional<OpenCar>()> openWorkshopCar;

    std::vector<std::string> GetItemIDs(bool ordered) const override;

    CarID car = CarID::none;   // the car whose list this is
};
}  // namespace Customization
