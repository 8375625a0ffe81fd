/*
 * Finds which preset a car wears for one kind of item and puts a preset of that kind on it. Each
 * reading loader takes its own id from the car's record and hands it, with the matching module of
 * the car sheet, to one shared fallback rule. Applying goes through Customizator, and only the
 * body paint looks its preset up in the database first.
 */
#include "customization/workshop/PresetLoader.h"

#include "customization/apply/Customizator.h"
#include "customization/model/CarInventoryItem.h"
#include "customization/model/PresetDatabase.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "vehicle/car/CarStatus.h"

namespace Customization {
namespace {
// Null when the car has no info or the info has no record; callers then pass a null id on to the
// fallback.
const CarInfo_DAO* RecordOf(const CarStatus& car)
{
    const CarInfo* info = car.carInfo();
    return info ? info->carPersistentData : nullptr;
}

// The saved id when there is one, else the module's default item's.
template <class Module>
std::string SavedOrDefault(const std::string* saved, const Module& module)
{
    // An empty saved id counts as no choice, just like a missing record.
    if (saved && !saved->empty()) return *saved;
    const auto* item = module.GetDefaultItem();
    return item ? item->PresetID() : std::string();
}
}  // namespace

std::string BodyColorLoader::GetSavedItemID(const CarInventoryItem& carSheet, const CarStatus& car) const
{
    const CarInfo_DAO* record = RecordOf(car);
    return SavedOrDefault(record ? &record->fullBodyPaintID() : nullptr, carSheet.bodyModule);
}

void BodyColorLoader::ApplyPreset(const std::string& presetID, CarStatus& car, const PresetDatabase& presetDatabase) const
{
    // An id that the database does not know leaves the car's paint as it is.
    if (const CarMaterialPresetSO* entry = presetDatabase.GetBodyColorByID(presetID)) {
        Customizator::ApplyCarPresetToMaterial(&entry->bodyColor, car);
    }
}

std::string WheelLoader::GetSavedItemID(const CarInventoryItem& carSheet, const CarStatus& car) const
{
    const CarInfo_DAO* record = RecordOf(car);
    return SavedOrDefault(record ? &record->wheelID() : nullptr, carSheet.wheelModule);
}

void WheelLoader::ApplyPreset(const std::string& presetID, CarStatus& car, const PresetDatabase&) const
{
    Customizator::ApplyWheelsOnCar(presetID, car, true);
}

std::string WheelColorLoader::GetSavedItemID(const CarInventoryItem& carSheet, const CarStatus& car) const
{
    const CarInfo_DAO* record = RecordOf(car);
    return SavedOrDefault(record ? &record->wheelPaintID() : nullptr, carSheet.wheelColorModule);
}
}  // namespace Customization
