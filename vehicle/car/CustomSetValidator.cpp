#include "vehicle/car/CustomSetValidator.h"

#include <algorithm>
#include <vector>

#include "customization/model/CarInventory.h"

using Customization::CarCustomizationSet;
using Customization::CustomizationModule;

CarCustomizationSet CustomSetValidator::Validated(const CarCustomizationSet& set, CarID car)
{
    CarCustomizationSet checked;
    for (CustomizationModule kind : Customization::kAllCustomizationModules) {
        const std::string& id = set.GetValue(kind);
        checked.SetValue(kind, IsKnown(kind, id, car) ? id : DefaultFor(kind));
    }
    return checked;
}

bool CustomSetValidator::IsKnown(CustomizationModule kind, const std::string& id, CarID car)
{
    if (id.empty()) return true;   // not chosen: the kind's default
    if (id.size() > kMaxIdLength) return false;
    if (kind == CustomizationModule::SKIN) return id == kCustomSkin;
    // The car inventory knows the body colours a car may wear; the presets of the other kinds are not part of
    // this build, so no id of theirs can be worn and each stays at its default.
    if (kind != CustomizationModule::BODY_COLOR) return false;
    const Customization::CarInventoryItem* entry = Customization::CarInventory::carInventory().GetInventoryItem(car);
    if (!entry) return false;
    const std::vector<std::string> ids = entry->bodyModule.GetItemIDs(false);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string CustomSetValidator::DefaultFor(CustomizationModule kind)
{
    return kind == CustomizationModule::SKIN ? kCustomSkin : std::string();
}
