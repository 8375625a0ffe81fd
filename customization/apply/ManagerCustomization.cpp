/*
 * Turns the customization ids held in a car's save record into the look of a car object, and
 * writes changed ids back. The usual path copies the record into a set, fills empty kinds from the
 * car's inventory entry, resolves ids to presets in the database and hands those to Customizator.
 * A skin other than CUSTOM_SKIN_ID replaces the separate parts once its bundle is ready; otherwise
 * they are applied one by one. The manager remembers the last wheel model loaded or painted,
 * because wheel paint needs it. The same sets also travel as JSON, and ids read from a peer's text
 * are checked against the car's inventory before use.
 */
#include "customization/apply/ManagerCustomization.h"

#include "customization/apply/Customizator.h"
#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/GameHost.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "vehicle/car/CarStatus.h"

namespace Customization {
namespace {
using M = CustomizationModule;

// Ties a kind to its JSON key. Writer and reader both walk kFields, so a kind added there is
// handled in both directions, while a renamed key makes text written with the old one fall back to
// defaults.
struct Field {
    M kind;
    const char* key;
};
// The saved record's fields and the JSON keys, in the order of the text.
constexpr Field kFields[] = {
    {M::BODY_COLOR, "fullBodyPaintID"}, {M::WHEEL, "wheelID"},           {M::WHEEL_COLOR, "wheelPaintID"},
    {M::SKIN, "skinID"},                {M::EXTRA_MESH, "extraMeshID"},  {M::CALIPER, "caliperId"},
    {M::GLASS_WINDOW_TINT, "glassWindowTintID"}, {M::TIRE_SMOKE, "tireSmokeID"}, {M::NEON, "neonID"},
};

// Null when the car has no info or the info has no saved record, so callers must check. The record
// is returned writable even though the car is const; SaveDataNoCallback relies on that.
CarInfo_DAO* RecordOf(const CarStatus& car)
{
    const CarInfo* info = car.carInfo();
    return info ? info->carPersistentData : nullptr;
}

// Copies empty ids as they are: empty means nothing was stored for that kind. A new kind has to be
// added here, in SaveDataNoCallback and in kFields, or it is lost on one of the paths.
void CopySavedIds(const CarInfo_DAO& record, CarCustomizationSet& set)
{
    set[M::BODY_COLOR] = record.fullBodyPaintID();
    set[M::WHEEL] = record.wheelID();
    set[M::WHEEL_COLOR] = record.wheelPaintID();
    set[M::SKIN] = record.skinID();
    set[M::EXTRA_MESH] = record.extraMeshID();
    set[M::CALIPER] = record.caliperId();
    set[M::GLASS_WINDOW_TINT] = record.glassWindowTintID();
    set[M::TIRE_SMOKE] = record.tireSmokeID();
    set[M::NEON] = record.neonID();
}

// The inventory modules are separate types with like-named members, so templates let the switches
// below treat them alike.
template <class Module>
std::vector<std::string> IdsOf(const Module& module)
{
    return module.GetItemIDs(false);
}

// The car's stored ids of a kind; none for a car without an entry.
std::vector<std::string> ItemIds(const CarInventoryItem* entry, M kind)
{
    if (!entry) return {};
    switch (kind) {
    case M::BODY_COLOR: return IdsOf(entry->bodyModule);
    case M::WHEEL: return IdsOf(entry->wheelModule);
    case M::WHEEL_COLOR: return IdsOf(entry->wheelColorModule);
    case M::SKIN: return IdsOf(entry->skinModule);
    case M::EXTRA_MESH: return IdsOf(entry->extraMeshModule);
    case M::CALIPER: return IdsOf(entry->caliperModule);
    case M::GLASS_WINDOW_TINT: return IdsOf(entry->glassWindowTintModule);
    case M::TIRE_SMOKE: return IdsOf(entry->tireSmokeModule);
    case M::NEON: return IdsOf(entry->neonModule);
    }
    return {};
}

template <class Module>
std::string DefaultOf(const Module& module)
{
    // A module may have no default item; the empty string then stands for "unset" in the set.
    const auto* item = module.GetDefaultItem();
    return item ? item->PresetID() : std::string();
}

// The kind's default: no skin, or the first tier-0 item; unset when the kind has no tier-0 item.
std::string DefaultId(M kind, const CarInventoryItem* entry)
{
    // Answered before the entry check, so even a car without an inventory entry gets the "no skin"
    // id. ApplyCustomizationToCar compares with exactly this id, and an empty one would send the
    // car down the megaskin path.
    if (kind == M::SKIN) return ManagerCustomization::CUSTOM_SKIN_ID;
    if (!entry) return {};
    switch (kind) {
    case M::BODY_COLOR: return DefaultOf(entry->bodyModule);
    case M::WHEEL: return DefaultOf(entry->wheelModule);
    case M::WHEEL_COLOR: return DefaultOf(entry->wheelColorModule);
    case M::EXTRA_MESH: return DefaultOf(entry->extraMeshModule);
    case M::CALIPER: return DefaultOf(entry->caliperModule);
    case M::GLASS_WINDOW_TINT: return DefaultOf(entry->glassWindowTintModule);
    case M::TIRE_SMOKE: return DefaultOf(entry->tireSmokeModule);
    case M::NEON: return DefaultOf(entry->neonModule);
    // Already answered above; listed so that the switch names each kind.
    case M::SKIN: break;
    }
    return {};
}

// Touches empty kinds only, so it must run after the saved or received ids are in the set. A kind
// without a default stays empty.
void FillDefaults(CarCustomizationSet& set, const CarInventoryItem* entry)
{
    for (M kind : kAllCustomizationModules) {
        if (set[kind].empty()) set[kind] = DefaultId(kind, entry);
    }
}

// With duplicate ids the first item wins. The pointer leads into the inventory's own list, so it
// must not be kept after that list changes.
template <class List>
const Item* FirstWithId(const List& items, const std::string& id)
{
    for (const auto& item : items) {
        if (item.PresetID() == id) return &item;
    }
    return nullptr;
}

const Item* PricedItem(const CarInventoryItem& entry, M kind, const std::string& id)
{
    switch (kind) {
    case M::BODY_COLOR: return FirstWithId(entry.bodyModule.savedItems, id);
    case M::WHEEL: return FirstWithId(entry.wheelModule.savedItems, id);
    case M::WHEEL_COLOR: return FirstWithId(entry.wheelColorModule.savedItems, id);
    case M::SKIN: return FirstWithId(entry.skinModule.savedItems, id);
    case M::CALIPER: return FirstWithId(entry.caliperModule.savedItems, id);
    case M::GLASS_WINDOW_TINT: return FirstWithId(entry.glassWindowTintModule.savedItems, id);
    case M::TIRE_SMOKE: return FirstWithId(entry.tireSmokeModule.savedItems, id);
    case M::NEON: return FirstWithId(entry.neonModule.savedItems, id);
    // Extra meshes are not looked up, so GetItemPrice returns a default TierData for them.
    case M::EXTRA_MESH: break;
    }
    return nullptr;
}

// A peer's id of a kind, when the car may wear it: a skin of the car or "CUSTOM_SKIN", a wheel model by its
// member name, any other kind an id of the car's list.
std::string Checked(M kind, const std::string& id, const CarInventoryItem* entry)
{
    // An empty result means "not accepted"; FillDefaults later replaces it with the default.
    if (id.empty()) return {};
    if (kind == M::SKIN && id == ManagerCustomization::CUSTOM_SKIN_ID) return id;
    // ConvertWheelID answers WHEEL_000 for unknown text, so the result is turned back into its
    // name and compared with the input. For "abc" the name is "WHEEL_000", which differs, and the
    // id is dropped instead of passing as that wheel. A genuine "WHEEL_000" survives and still has
    // to be in the car's list.
    const std::string normalised =
        kind == M::WHEEL ? std::string(EnumName(Customizator::ConvertWheelID(id)).value_or("")) : id;
    if (kind == M::WHEEL && normalised != id) return {};
    // A car without an entry offers an empty list, so nothing but the "no skin" id handled above
    // gets through.
    const std::vector<std::string> offered = ItemIds(entry, kind);
    return std::find(offered.begin(), offered.end(), normalised) != offered.end() ? normalised : std::string();
}

bool IsCatalogueCar(CarID carID)
{
    const ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    return catalogue && catalogue->GetCarInfoByCarID(carID);
}

void AppendJsonString(std::string& out, const std::string& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, count as below 0x20
        // and index kHex out of range; the unsigned copy prevents that.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

const PresetDatabase& Presets()
{
    return PresetDatabase::presetDatabase();
}

template <class Entry, class RecordOf>
auto RecordOrNull(const Entry* entry, RecordOf recordOf) -> decltype(&recordOf(*entry))
{
    return entry ? &recordOf(*entry) : nullptr;
}

// Like the lookups that follow, gives null when the database has no entry for the id, and
// otherwise a pointer into the database's entry, not a copy.
const CarMaterialPreset* BodyPreset(const std::string& id)
{
    const CarMaterialPresetSO* e = Presets().GetBodyColorByID(id);
    return e ? &e->bodyColor : nullptr;
}
const WheelMaterialPreset* WheelPaintPreset(const std::string& id)
{
    const WheelMaterialPresetSO* e = Presets().GetWheelColorByID(id);
    return e ? &e->wheelColor : nullptr;
}
const CaliperPreset* CaliperOf(const std::string& id)
{
    const CaliperPresetSO* e = Presets().GetCaliperByID(id);
    return e ? &e->caliper : nullptr;
}
const GlassWindowTintPreset* TintOf(const std::string& id)
{
    const GlassWindowTintPresetSO* e = Presets().GetGlassWindowTintByID(id);
    return e ? &e->glassWindowTintPreset : nullptr;
}
const ExtraMeshPreset* ExtraMeshOf(const std::string& id)
{
    const ExtraMeshPresetSO* e = Presets().GetExtraMeshByID(id);
    return e ? &e->extraMesh : nullptr;
}
const TireSmokePreset* SmokeOf(const std::string& id)
{
    const TireSmokePresetSO* e = Presets().GetTireSmokeByID(id);
    return e ? &e->tireSmokePreset : nullptr;
}
const NeonPreset* NeonOf(const std::string& id)
{
    const NeonPresetSO* e = Presets().GetNeonByID(id);
    return e ? &e->neonPreset : nullptr;
}
const SkinPreset* SkinOf(const std::string& id)
{
    const SkinPresetSO* e = Presets().GetSkinByID(id);
    return e ? &e->skin : nullptr;
}
}  // namespace

// Waits for both managers because the saved records and the catalogue check for received sets
// depend on them.
bool ManagerCustomization::CanInitialize()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    const ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    return playerData && playerData->initialized() && catalogue && catalogue->initialized();
}

void ManagerCustomization::Initialize(std::function<void()> onInitialize)
{
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}

void ManagerCustomization::Update()
{
    DeliverPendingCallback();
    if (isPaused() || !pendingOnCustomizationSetBroadcast) return;
    // Cleared before raising, so a request that a listener sets during the call is kept for a
    // later update.
    pendingOnCustomizationSetBroadcast = false;
    OnCustomizationSet.Raise(pendingCarID);
}

// Also sets currentWheelID, so loading a car's data prepares the manager for wheel paint on that
// car, even if nothing is applied.
CarCustomizationSet ManagerCustomization::GetSavedData(const CarStatus& car)
{
    CarCustomizationSet set;
    const CarInventoryItem* entry = CarInventory::carInventory().GetInventoryItem(car.carID);
    if (const CarInfo_DAO* record = RecordOf(car)) CopySavedIds(*record, set);
    FillDefaults(set, entry);
    currentWheelID = set[M::WHEEL];
    return set;
}

// Overwrites all nine kinds, empty ones included. A caller changing one kind must pass the current
// ids of the others, for example by editing the set from GetSavedData. Without a record nothing is
// written.
void ManagerCustomization::SaveDataNoCallback(const CarStatus& car, const CarCustomizationSet& set)
{
    CarInfo_DAO* record = RecordOf(car);
    if (!record) return;
    record->SetFullBodyPaintID(set[M::BODY_COLOR]);
    record->SetWheelID(set[M::WHEEL]);
    record->SetWheelPaintID(set[M::WHEEL_COLOR]);
    record->SetSkinID(set[M::SKIN]);
    record->SetExtraMeshID(set[M::EXTRA_MESH]);
    record->SetCaliperId(set[M::CALIPER]);
    record->SetGlassWindowTintID(set[M::GLASS_WINDOW_TINT]);
    record->SetTireSmokeID(set[M::TIRE_SMOKE]);
    record->SetNeonID(set[M::NEON]);
}

void ManagerCustomization::SaveData(const CarStatus& car, const CarCustomizationSet& set)
{
    // The record is written before the event, so listeners that read the car's data see the new
    // ids.
    SaveDataNoCallback(car, set);
    // While paused the event is held back for Update, but the save below still happens at once.
    // There is one pending slot: several saves during a pause end in a single event carrying the
    // last car's id.
    if (isPaused()) {
        pendingOnCustomizationSetBroadcast = true;
        pendingCarID = car.carID;
    } else {
        OnCustomizationSet.Raise(car.carID);
    }
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
}

void ManagerCustomization::ApplyCustomizationToCar(CarStatus& car, const CarCustomizationSet& set, bool dummyCar)
{
    const std::string& skin = set[M::SKIN];
    if (skin == CUSTOM_SKIN_ID) {
        ApplyWithoutSkin(car, set, dummyCar);
        return;
    }
    const std::string pack = PrefabLibraryManager::CarLibrary().GetCarMegaskinsBundleName(car.carID);
    // A car with no bundle name has nothing to wait for and goes straight to its skin preset. On
    // this path the set's other ids are not read.
    if (pack.empty() || ManagerMegaskinsLoader::IsMegaskinBundleReady(pack)) {
        Customizator::ApplySkinToMaterial(SkinOf(skin), &car, dummyCar);
        return;
    }
    // With the bundle not ready, the car falls back to its own saved parts rather than those in
    // the passed set. The skin is overridden because the saved one may be the very megaskin that
    // cannot be shown.
    CarCustomizationSet saved = GetSavedData(car);
    saved[M::SKIN] = CUSTOM_SKIN_ID;
    ApplyWithoutSkin(car, saved, dummyCar);
    car.engine().log().Error("Cant set megaskin: " + pack);
}

void ManagerCustomization::ApplyWithoutSkin(CarStatus& car, const CarCustomizationSet& set, bool dummyCar)
{
    const CarMaterialPreset* body = BodyPreset(set[M::BODY_COLOR]);
    const CarInfo_DAO* record = RecordOf(car);
    // A car whose body paint was never chosen, or names no preset, wears the colour its record holds (the
    // catalogue's paint of the car until the player paints it).
    const CarInventoryItem* entry = CarInventory::carInventory().GetInventoryItem(car.carID);
    // The set alone cannot tell a chosen default from a filled-in one, so the record is asked too.
    // With nothing stored and default paint A, a set holding A gives the record's colour, while a
    // set holding B, as in a preview, gives preset B.
    const bool neverChosen = record && record->fullBodyPaintID().empty() && set[M::BODY_COLOR] == DefaultId(M::BODY_COLOR, entry);
    if (record && (!body || neverChosen)) car.ApplyColor(record->carBodyColor());
    else Customizator::ApplyCarPresetToMaterial(body, car);
    currentWheelID = set[M::WHEEL];
    // A car built without wheel references keeps the wheels it was built with.
    if (!car.references.wheels.empty()) {
        // The wheel model goes on before its paint, so that the paint reaches the wheels just
        // fitted.
        Customizator::ApplyWheelsOnCar(set[M::WHEEL], car, dummyCar);
        Customizator::ApplyWheelPresetToMaterial(Customizator::ConvertWheelID(set[M::WHEEL]), WheelPaintPreset(set[M::WHEEL_COLOR]), car);
    }
    Customizator::ApplyCaliperPreset(CaliperOf(set[M::CALIPER]), car);
    Customizator::ApplyGlassMatToCar(car);
    Customizator::ApplyGlassWindowTintPresetToCar(TintOf(set[M::GLASS_WINDOW_TINT]), car);
    // No saved id covers details, wheel transform, extra elements or projector. They get
    // default-built presets instead of null, since a missing preset would leave the group as it
    // is.
    Customizator::ApplyDetailsColor(SkinDetailsColor{}, car);
    Customizator::ApplyExtraMeshes(ExtraMeshOf(set[M::EXTRA_MESH]), car);
    const WheelsTransformPreset neutralWheels;
    Customizator::ApplyWheelsTransformToCar(&neutralWheels, car);
    const ExtraElementsPreset noElements;
    Customizator::ApplyExtraElementsPresetToCar(&noElements, car);
    const LightProjectorPreset standardProjector;
    Customizator::ApplyLightProjectorPreset(&standardProjector, car);
    Customizator::ApplyTireSmokePreset(SmokeOf(set[M::TIRE_SMOKE]), car);
    Customizator::ApplyNeonPreset(NeonOf(set[M::NEON]), car);
}

void ManagerCustomization::LoadAndApplyCarCustomization(CarStatus& car, bool dummycar)
{
    ApplyCustomizationToCar(car, GetSavedData(car), dummycar);
}

// Uses the set as given, without filling defaults; a kind left empty goes to the preset lookup as
// an empty id.
void ManagerCustomization::LoadAndApplyCarCustomization(const CarCustomizationSet& customSet, CarStatus& car,
                                                        bool dummycar)
{
    ApplyCustomizationToCar(car, customSet, dummycar);
}

// Shows a single item without touching the record, so the choice lasts only if the caller saves
// it.
void ManagerCustomization::PaintItem(CarStatus& car, CustomizationModule module, const std::string& itemID, bool dummyCar)
{
    switch (module) {
    case M::BODY_COLOR: Customizator::ApplyCarPresetToMaterial(BodyPreset(itemID), car); return;
    case M::WHEEL:
        Customizator::ApplyWheelsOnDummyCar(Customizator::ConvertWheelID(itemID), car);
        currentWheelID = itemID;
        return;
    case M::WHEEL_COLOR:
        // Paint is applied for the remembered wheel model, which belongs to the manager and not to
        // a car. Load the car's data or paint its wheel first, or the paint is matched to another
        // car's model.
        Customizator::ApplyWheelPresetToMaterial(Customizator::ConvertWheelID(currentWheelID), WheelPaintPreset(itemID), car);
        return;
    case M::SKIN: Customizator::ApplySkinToMaterial(SkinOf(itemID), &car, dummyCar); return;
    case M::CALIPER: Customizator::ApplyCaliperPreset(CaliperOf(itemID), car); return;
    case M::GLASS_WINDOW_TINT: Customizator::ApplyGlassWindowTintPresetToCar(TintOf(itemID), car); return;
    case M::TIRE_SMOKE: Customizator::ApplyTireSmokePreset(SmokeOf(itemID), car); return;
    case M::NEON: Customizator::ApplyNeonPreset(NeonOf(itemID), car); return;
    case M::EXTRA_MESH: return;
    }
}

bool ManagerCustomization::IsCarOwned(const CarStatus& car)
{
    return car.carInfo() && car.carInfo()->IsOwned();
}

// Finds the item in the car's inventory and lets the remote garage configuration turn its tier
// into a price. An unknown item or missing configuration gives a default TierData.
TierData ManagerCustomization::GetItemPrice(const CarStatus& car, CustomizationModule module, const std::string& itemID)
{
    const CarInventoryItem* entry = CarInventory::carInventory().GetInventoryItem(car.carID);
    const Item* item = entry ? PricedItem(*entry, module, itemID) : nullptr;
    const RemoteConfig* config = RemoteConfig::instance();
    if (!item || !config || !config->inGameData) return {};
    // Without local data the in-game data stands in, so GetTier receives the same configuration
    // twice.
    const RemoteData& local = config->localData ? *config->localData : *config->inGameData;
    return config->inGameData->abtest_garage_config.GetTier(item->tier, local.abtest_garage_config);
}

// Joins four parts with underscores, as in A_B_C_D. An enum value without a name leaves its part
// empty but keeps the separator: A__C_D when the finish has none.
std::string ManagerCustomization::GetAnalyticItemID(CarID carID, PaintFinish paintFinish,
                                                    CustomizationItem customizationItem, const std::string& itemID)
{
    return std::string(EnumName(carID).value_or("")) + "_" + std::string(EnumName(paintFinish).value_or("")) + "_" +
           std::string(EnumName(customizationItem).value_or("")) + "_" + itemID;
}

std::string ManagerCustomization::GetJSON_Customization(const CarCustomizationSet& set)
{
    std::string out = "{";
    for (const Field& field : kFields) {
        // At the first field the text is just the opening brace, size 1, so no comma precedes it.
        if (out.size() > 1) out += ',';
        AppendJsonString(out, field.key);
        out += ':';
        AppendJsonString(out, set.GetValue(field.kind));
    }
    return out + "}";
}

// Defaults are not filled in, so a kind never stored is sent as an empty string and the reader
// puts in its own default. A car without a record sends all nine keys empty.
std::string ManagerCustomization::GetJSON_Customization(const CarStatus& car)
{
    CarCustomizationSet set;
    if (const CarInfo_DAO* record = RecordOf(car)) CopySavedIds(*record, set);
    return GetJSON_Customization(set);
}

// Always returns a set: whatever cannot be used is replaced by the car's defaults. One bad field
// costs only itself, so an unknown wheel falls back while a valid neon in the same text is kept.
CarCustomizationSet ManagerCustomization::GetCustomization_FromJSON(CarID carID, const std::string& json)
{
    CarCustomizationSet set;
    const CarInventoryItem* entry = CarInventory::carInventory().GetInventoryItem(carID);
    // The size is checked before parsing, so oversized text costs no parsing and is handled like
    // unreadable text.
    const JsonParse parsed = json.size() <= kMaxJsonBytes ? JsonValue::Parse(json, JsonLimits{kMaxJsonBytes, 4}) : JsonParse{};
    const bool usable = parsed.value && parsed.value->type() == JsonValue::Type::Object && IsCatalogueCar(carID);
    for (const Field& field : kFields) {
        const JsonValue* value = usable ? parsed.value->Find(field.key) : nullptr;
        // Values that are not strings are skipped, leaving the kind empty for FillDefaults.
        if (value && value->type() == JsonValue::Type::String) set[field.kind] = Checked(field.kind, value->AsString(), entry);
    }
    FillDefaults(set, entry);
    return set;
}
}  // namespace Customization
