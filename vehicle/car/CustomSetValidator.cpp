/*
 * Rebuilds a customization set kind by kind, keeping an id only if it is empty or passes the
 * checks and putting the kind's default in place of the rest. A non-empty id must be short enough,
 * listed in the inventory entry of the given car and known to the game's own data. The two lookups
 * are separate switches over the same kinds, and both must agree. The set passed in is never
 * changed.
 */
#include "vehicle/car/CustomSetValidator.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "customization/model/WheelID.h"
#include "platform/enum_names.h"

using Customization::CarCustomizationSet;
using Customization::CarInventoryItem;
using Customization::CustomizationModule;
using Customization::PresetDatabase;

namespace {
// The match is exact and case-sensitive, and a module that lists no ids offers nothing.
template <class Module>
bool Offers(const Module& module, const std::string& id)
{
    const std::vector<std::string> ids = module.GetItemIDs(false);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The car's inventory lists the looks of each kind it may wear.
bool CarOffers(const CarInventoryItem& entry, CustomizationModule kind, const std::string& id)
{
    switch (kind) {
    case CustomizationModule::BODY_COLOR: return Offers(entry.bodyModule, id);
    case CustomizationModule::WHEEL: return Offers(entry.wheelModule, id);
    case CustomizationModule::WHEEL_COLOR: return Offers(entry.wheelColorModule, id);
    case CustomizationModule::SKIN: return Offers(entry.skinModule, id);
    case CustomizationModule::EXTRA_MESH: return Offers(entry.extraMeshModule, id);
    case CustomizationModule::CALIPER: return Offers(entry.caliperModule, id);
    case CustomizationModule::GLASS_WINDOW_TINT: return Offers(entry.glassWindowTintModule, id);
    case CustomizationModule::TIRE_SMOKE: return Offers(entry.tireSmokeModule, id);
    case CustomizationModule::NEON: return Offers(entry.neonModule, id);
    }
    // Reached only by a kind without a case above. Its non-empty ids are then all refused, so a
    // new kind needs a case both here and in Exists.
    return false;
}

// Wheels are models of the wheel library, named by their member name; every other kind is a preset record.
bool Exists(CustomizationModule kind, const std::string& id)
{
    const PresetDatabase& db = PresetDatabase::presetDatabase();
    switch (kind) {
    case CustomizationModule::BODY_COLOR: return db.GetBodyColorByID(id) != nullptr;
    case CustomizationModule::WHEEL: {
        const std::optional<WheelID> wheel = ParseEnum<WheelID>(id);
        // The parsed member must give back exactly the same text. Any other spelling the parser
        // might accept is refused, so one wheel has one valid id.
        return wheel && EnumName(*wheel) == std::optional<std::string_view>(id);
    }
    case CustomizationModule::WHEEL_COLOR: return db.GetWheelColorByID(id) != nullptr;
    case CustomizationModule::SKIN: return db.GetSkinByID(id) != nullptr;
    case CustomizationModule::EXTRA_MESH: return db.GetExtraMeshByID(id) != nullptr;
    case CustomizationModule::CALIPER: return db.GetCaliperByID(id) != nullptr;
    case CustomizationModule::GLASS_WINDOW_TINT: return db.GetGlassWindowTintByID(id) != nullptr;
    case CustomizationModule::TIRE_SMOKE: return db.GetTireSmokeByID(id) != nullptr;
    case CustomizationModule::NEON: return db.GetNeonByID(id) != nullptr;
    }
    return false;
}
}  // namespace

CarCustomizationSet CustomSetValidator::Validated(const CarCustomizationSet& set, CarID car)
{
    // Starts from a fresh set and fills it only through the loop, so nothing reaches the result
    // without passing IsKnown or coming from DefaultFor.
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
    // Counts bytes, not characters: 64 pass, 65 do not. Standing before the lookups, it keeps long
    // text out of the searches and the enum parser.
    if (id.size() > kMaxIdLength) return false;
    // Accepted before the inventory is asked, so this skin needs neither an inventory entry for
    // the car nor a preset record.
    if (kind == CustomizationModule::SKIN && id == kCustomSkin) return true;
    const CarInventoryItem* entry = Customization::CarInventory::carInventory().GetInventoryItem(car);
    // The null test must come first, since CarOffers takes a reference. A car without an inventory
    // entry keeps only its empty ids and the custom skin.
    return entry && CarOffers(*entry, kind, id) && Exists(kind, id);
}

std::string CustomSetValidator::DefaultFor(CustomizationModule kind)
{
    return kind == CustomizationModule::SKIN ? kCustomSkin : std::string();
}
