/*
 * Builds the shared look database on first use and answers lookups on it. Template helpers do the
 * searching and listing, and small accessor lambdas tell them where each entry type keeps its
 * record, so most public methods just bind a helper to one vector of colorsFile. The per-car id
 * lists come from CarInventory instead. Lookups hand out pointers into those vectors, which hold
 * only while the instance lives and the vectors are not resized; registering a builder or
 * resetting for a new run destroys the instance.
 */
#include "customization/model/PresetDatabase.h"

#include <algorithm>

#include "customization/model/CarInventory.h"
#include "frame/TimeDataInfo.h"

namespace Customization {
namespace {
// Scans from the front, so the earliest entry wins when ids repeat. An empty id is not special: it
// matches the first entry whose own ID is empty.
template <class Entry, class RecordOf>
const Entry* FindFirst(const std::vector<Entry>& entries, const std::string& id, RecordOf recordOf)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return recordOf(e).ID == id; });
    return found == entries.end() ? nullptr : &*found;
}

// Keeps one output per entry, so a position in the list is also the position in the vector. Names
// "Red", "", "Blue" with the prefix "Unnamed_" give "Red", "Unnamed_1", "Blue".
template <class Entry, class RecordOf>
std::vector<std::string> Listed(const std::vector<Entry>& entries, RecordOf text, const std::string& emptyPrefix)
{
    std::vector<std::string> listed;
    listed.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& value = text(entries[i]);
        listed.push_back(value.empty() ? emptyPrefix + std::to_string(i) : value);
    }
    return listed;
}

// The result can be shorter than ids, so the two must not be paired by index: three ids with an
// unknown second one give two records. A repeated id yields its record twice. Record cannot be
// deduced from the arguments, so callers name it.
template <class Record, class Find>
std::vector<const Record*> RecordsOf(const std::vector<std::string>& ids, Find find)
{
    std::vector<const Record*> records;
    for (const std::string& id : ids) {
        if (const Record* record = find(id)) records.push_back(record);
    }
    return records;
}

// Reads the car's inventory entry, not colorsFile, so the ids are not checked against the database
// here. A car without an entry gives an empty list.
template <class ModuleOf>
std::vector<std::string> CarIds(CarID car, ModuleOf moduleOf)
{
    const CarInventoryItem* entry = CarInventory::carInventory().GetInventoryItem(car);
    return entry ? moduleOf(*entry).GetItemIDs(false) : std::vector<std::string>{};
}

// The explicit reference return types matter: without them each lambda would return a copy,
// FindFirst would copy a whole record per comparison, and NameOf and IdOf would return references
// into a destroyed temporary.
const auto kBody = [](const CarMaterialPresetSO& e) -> const CarMaterialPreset& { return e.bodyColor; };
const auto kWheel = [](const WheelMaterialPresetSO& e) -> const WheelMaterialPreset& { return e.wheelColor; };
const auto kSkin = [](const SkinPresetSO& e) -> const SkinPreset& { return e.skin; };
const auto kExtra = [](const ExtraMeshPresetSO& e) -> const ExtraMeshPreset& { return e.extraMesh; };
const auto kCaliper = [](const CaliperPresetSO& e) -> const CaliperPreset& { return e.caliper; };
const auto kTint = [](const GlassWindowTintPresetSO& e) -> const GlassWindowTintPreset& { return e.glassWindowTintPreset; };
const auto kSmoke = [](const TireSmokePresetSO& e) -> const TireSmokePreset& { return e.tireSmokePreset; };
const auto kNeon = [](const NeonPresetSO& e) -> const NeonPreset& { return e.neonPreset; };

// Composes a record accessor with the name field, so Listed can work on any entry type through one
// callable.
template <class RecordOf>
auto NameOf(RecordOf recordOf)
{
    return [recordOf](const auto& entry) -> const std::string& { return recordOf(entry).name; };
}

template <class RecordOf>
auto IdOf(RecordOf recordOf)
{
    return [recordOf](const auto& entry) -> const std::string& { return recordOf(entry).ID; };
}
}  // namespace

// The instance is stored before the upgrade check, so the miniature reset works on the instance
// that is then returned. If the builder throws, nothing is stored and the next call tries again.
PresetDatabase& PresetDatabase::presetDatabase()
{
    if (_presetDatabase) return *_presetDatabase;
    _presetDatabase = std::make_unique<PresetDatabase>(builder ? builder() : PresetDatabase{});
    if (TimeDataInfo::upgradingSession()) _presetDatabase->ResetSkinThumbnails();
    return *_presetDatabase;
}

// Dropping the current instance makes the next presetDatabase() call use the new builder. Pointers
// and references obtained earlier, including records held by resolved items, dangle from here on.
void PresetDatabase::RegisterResource(Builder newBuilder)
{
    builder = std::move(newBuilder);
    _presetDatabase.reset();
}

// Keeps the builder, so the next access rebuilds from the same source; changes made to the old
// instance, such as assigned thumbnails, go with it.
void PresetDatabase::ResetForNewRun()
{
    _presetDatabase.reset();
}

void PresetDatabase::ResetSkinThumbnails()
{
    for (SkinPresetSO& entry : colorsFile.skinsSO) entry.skin.ResetThumnail();
}

const CarMaterialPresetSO* PresetDatabase::GetBodyColorByID(const std::string& id) const
{
    return FindFirst(colorsFile.bodyColorsSO, id, kBody);
}
const WheelMaterialPresetSO* PresetDatabase::GetWheelColorByID(const std::string& id) const
{
    return FindFirst(colorsFile.wheelColorsSO, id, kWheel);
}
const SkinPresetSO* PresetDatabase::GetSkinByID(const std::string& id) const
{
    return FindFirst(colorsFile.skinsSO, id, kSkin);
}
// as_const selects the const overload; without it this method would call itself forever. The cast
// only removes the constness added here, since this object is not const.
SkinPresetSO* PresetDatabase::GetSkinByID(const std::string& id)
{
    return const_cast<SkinPresetSO*>(std::as_const(*this).GetSkinByID(id));
}
const ExtraMeshPresetSO* PresetDatabase::GetExtraMeshByID(const std::string& id) const
{
    return FindFirst(colorsFile.extraMeshes, id, kExtra);
}
const CaliperPresetSO* PresetDatabase::GetCaliperByID(const std::string& id) const
{
    return FindFirst(colorsFile.calipersSO, id, kCaliper);
}
const GlassWindowTintPresetSO* PresetDatabase::GetGlassWindowTintByID(const std::string& id) const
{
    return FindFirst(colorsFile.glassWindowTintsSO, id, kTint);
}
const TireSmokePresetSO* PresetDatabase::GetTireSmokeByID(const std::string& id) const
{
    return FindFirst(colorsFile.tireSmokesSO, id, kSmoke);
}
const NeonPresetSO* PresetDatabase::GetNeonByID(const std::string& id) const
{
    return FindFirst(colorsFile.neonPresetsSO, id, kNeon);
}

// The placeholder is not a usable key: the entry still stores an empty ID, so looking up "NO_ID_2"
// does not lead back to entry 2.
std::vector<std::string> PresetDatabase::GetBodyColorIDs() const { return Listed(colorsFile.bodyColorsSO, IdOf(kBody), "NO_ID_"); }
std::vector<std::string> PresetDatabase::GetWheelColorIDs() const { return Listed(colorsFile.wheelColorsSO, IdOf(kWheel), "NO_ID_"); }
std::vector<std::string> PresetDatabase::GetSkinIDs() const { return Listed(colorsFile.skinsSO, IdOf(kSkin), "NO_ID_"); }

std::vector<std::string> PresetDatabase::GetBodyColorIDs(CarID car) const
{
    return CarIds(car, [](const CarInventoryItem& e) -> const BodyModule& { return e.bodyModule; });
}
std::vector<std::string> PresetDatabase::GetSkinIDs(CarID car) const
{
    return CarIds(car, [](const CarInventoryItem& e) -> const SkinModule& { return e.skinModule; });
}
std::vector<std::string> PresetDatabase::GetCaliperIDs(CarID car) const
{
    return CarIds(car, [](const CarInventoryItem& e) -> const CaliperModule& { return e.caliperModule; });
}
std::vector<std::string> PresetDatabase::GetGlassWindowTintIDs(CarID car) const
{
    return CarIds(car, [](const CarInventoryItem& e) -> const GlassWindowTintModule& { return e.glassWindowTintModule; });
}
std::vector<std::string> PresetDatabase::GetTireSmokeIDs(CarID car) const
{
    return CarIds(car, [](const CarInventoryItem& e) -> const TireSmokeModule& { return e.tireSmokeModule; });
}
std::vector<std::string> PresetDatabase::GetNeonIDs(CarID car) const
{
    return CarIds(car, [](const CarInventoryItem& e) -> const NeonModule& { return e.neonModule; });
}

std::vector<std::string> PresetDatabase::GetBodyColorNames() const { return Listed(colorsFile.bodyColorsSO, NameOf(kBody), "Unnamed_"); }
std::vector<std::string> PresetDatabase::GetWheelColorNames() const { return Listed(colorsFile.wheelColorsSO, NameOf(kWheel), "Unnamed_"); }
std::vector<std::string> PresetDatabase::GetSkinNames() const { return Listed(colorsFile.skinsSO, NameOf(kSkin), "Unnamed_"); }
std::vector<std::string> PresetDatabase::GetExtraMeshNames() const { return Listed(colorsFile.extraMeshes, NameOf(kExtra), "Unnamed_"); }
std::vector<std::string> PresetDatabase::GetCaliperNames() const { return Listed(colorsFile.calipersSO, NameOf(kCaliper), "Unnamed_"); }
std::vector<std::string> PresetDatabase::GetGlassWindowTintNames() const { return Listed(colorsFile.glassWindowTintsSO, NameOf(kTint), "Unnamed_"); }
std::vector<std::string> PresetDatabase::GetTireSmokeNames() const { return Listed(colorsFile.tireSmokesSO, NameOf(kSmoke), "Unnamed_"); }
std::vector<std::string> PresetDatabase::GetNeonNames() const { return Listed(colorsFile.neonPresetsSO, NameOf(kNeon), "Unnamed_"); }

// Returns a copy of the vector, so edits to it do not reach the database.
std::vector<WheelMaterialPresetSO> PresetDatabase::GetAllWheelColors() const { return colorsFile.wheelColorsSO; }

// The pointers refer to records inside colorsFile, not to copies.
std::vector<const WheelMaterialPreset*> PresetDatabase::GetWheelColors(const std::vector<std::string>& ids) const
{
    return RecordsOf<WheelMaterialPreset>(ids, [this](const std::string& id) {
        const WheelMaterialPresetSO* e = GetWheelColorByID(id);
        return e ? &e->wheelColor : nullptr;
    });
}
std::vector<const SkinPreset*> PresetDatabase::GetSkinPresets(const std::vector<std::string>& ids) const
{
    return RecordsOf<SkinPreset>(ids, [this](const std::string& id) {
        const SkinPresetSO* e = GetSkinByID(id);
        return e ? &e->skin : nullptr;
    });
}
std::vector<const CaliperPreset*> PresetDatabase::GetCaliperPresets(const std::vector<std::string>& ids) const
{
    return RecordsOf<CaliperPreset>(ids, [this](const std::string& id) {
        const CaliperPresetSO* e = GetCaliperByID(id);
        return e ? &e->caliper : nullptr;
    });
}
std::vector<const GlassWindowTintPreset*> PresetDatabase::GetWindowPresets(const std::vector<std::string>& ids) const
{
    return RecordsOf<GlassWindowTintPreset>(ids, [this](const std::string& id) {
        const GlassWindowTintPresetSO* e = GetGlassWindowTintByID(id);
        return e ? &e->glassWindowTintPreset : nullptr;
    });
}
std::vector<const TireSmokePreset*> PresetDatabase::GetTireSmokePresets(const std::vector<std::string>& ids) const
{
    return RecordsOf<TireSmokePreset>(ids, [this](const std::string& id) {
        const TireSmokePresetSO* e = GetTireSmokeByID(id);
        return e ? &e->tireSmokePreset : nullptr;
    });
}
std::vector<const NeonPreset*> PresetDatabase::GetNeonPresets(const std::vector<std::string>& ids) const
{
    return RecordsOf<NeonPreset>(ids, [this](const std::string& id) {
        const NeonPresetSO* e = GetNeonByID(id);
        return e ? &e->neonPreset : nullptr;
    });
}

std::map<PaintFinish, std::vector<const CarMaterialPreset*>> PresetDatabase::GetPresetsByPaintFinish(
    const std::vector<std::string>& ids) const
{
    // The map is ordered by enum value, so iteration gives solid, metallic, matte, and a group
    // with no paints stays as an empty list.
    std::map<PaintFinish, std::vector<const CarMaterialPreset*>> byFinish{
        {PaintFinish::solid, {}}, {PaintFinish::metallic, {}}, {PaintFinish::matte, {}}};
    for (const std::string& id : ids) {
        const CarMaterialPresetSO* entry = GetBodyColorByID(id);
        if (!entry) continue;
        // Uses find rather than operator[], which would add a group for a finish such as none.
        // Within a group the paints keep the order of ids.
        const auto group = byFinish.find(entry->bodyColor.paintFinish);
        if (group != byFinish.end()) group->second.push_back(&entry->bodyColor);
    }
    return byFinish;
}

void PresetDatabase::SetSkinThumbnail(const std::string& skinID, std::shared_ptr<RenderTexture> texture)
{
    auto& skins = colorsFile.skinsSO;
    // Searches backwards: if positions 1 and 4 share the id, position 4 takes the texture.
    const auto last = std::find_if(skins.rbegin(), skins.rend(), [&](const SkinPresetSO& e) { return e.skin.ID == skinID; });
    if (last == skins.rend()) return;
    last->skin.SetThumbnail(std::move(texture));
}

// Returns null for an unknown id. The non-const lookup is chosen here because this method is
// itself non-const.
std::shared_ptr<RenderTexture> PresetDatabase::GetSkinThumbnail(const std::string& skinID)
{
    SkinPresetSO* entry = GetSkinByID(skinID);
    return entry ? entry->skin.thumbnail() : nullptr;
}
}  // namespace Customization
