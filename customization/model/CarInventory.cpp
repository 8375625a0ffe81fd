/*
 * Builds the car inventory on first access and refills it from remote configuration rows.
 * carInventory() creates the single instance through the registered builder and subscribes a
 * refill. When the event fires, PopulateFromJson unsubscribes and hands the rows to
 * PopulateFromRows, which clears four kinds and then applies the rows one by one. Lookups search
 * the cars and their lists from front to back. A refill changes those lists, so item pointers
 * taken earlier must not be kept across it.
 */
#include "customization/model/CarInventory.h"

#include <algorithm>

#include "frame/RemoteConfig.h"
#include "frame/remote_config/InventoryItemData.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/hash.h"

namespace Customization {
namespace {
// FindByHash compares numbers and not strings, so a key is found only if Item::Hash() derives its
// value in the same way.
int KeyHash(const std::string& key)
{
    return static_cast<int>(StableHash32(key));
}

// The first item with the hash wins. The pointer aims into savedItems, so it must not be used
// after that list has changed.
template <class M>
const Item* FindByHash(const M& module, int hash)
{
    for (const auto& item : module.savedItems) {
        if (item.Hash() == hash) return &item;
    }
    return nullptr;
}

// Goes by position only: three items get the tiers 0, 1, 1, and an empty list stays as it is.
template <class M>
void TiersFirstZeroRestOne(M& module)
{
    for (std::size_t i = 0; i < module.savedItems.size(); ++i) module.savedItems[i].tier = i == 0 ? 0 : 1;
}

// A member by its name; numbers are not names.
template <class E>
std::optional<E> ParseMember(const std::string& text)
{
    const std::optional<E> parsed = ParseEnum<E>(text);
    // Comparing the member's name with the text rejects other spellings that ParseEnum may take:
    // if "2" parsed to a member, its name would still not be "2", and the result is nullopt.
    if (!parsed || EnumName(*parsed) != std::optional<std::string_view>(text)) return std::nullopt;
    return parsed;
}

// The remote configuration's subscription key for the refill.
EventKey RefillKey()
{
    // Only the address of tag matters. Being static, it is the same on each call, so Remove finds
    // what Add registered.
    static const int tag = 0;
    return EventKey::Explicit(&tag, 1);
}
}  // namespace

CarInventory& CarInventory::carInventory()
{
    Initialize();
    return *_carInventory;
}

void CarInventory::Initialize()
{
    if (!_carInventory) {
        _carInventory = std::make_unique<CarInventory>(builder ? builder() : CarInventory{});
        // An id assigned after construction does not reach skinModule.car, so the two are brought
        // in line here.
        for (CarInventoryItem& entry : _carInventory->carCustomizationItems) entry.skinModule.car = entry.id;
    }
    // Runs on each access, also when the instance exists. Removing before adding keeps a single
    // subscription, and adding again renews the one that PopulateFromJson dropped.
    RemoteConfig::RemoteConfigReaded.Remove(RefillKey());
    RemoteConfig::RemoteConfigReaded.Add(RefillKey(), [] {
        // RegisterResource drops the instance but leaves the subscription, so the event can arrive
        // while there is nothing to refill.
        if (_carInventory) _carInventory->PopulateFromJson();
    });
}

// The next access builds with the new builder; references to the previous instance are dangling
// from here on.
void CarInventory::RegisterResource(Builder newBuilder)
{
    builder = std::move(newBuilder);
    _carInventory.reset();
}

// The builder is kept, so the next access builds the asset anew from it.
void CarInventory::ResetForNewRun()
{
    _carInventory.reset();
    RemoteConfig::RemoteConfigReaded.Remove(RefillKey());
}

const CarInventoryItem* CarInventory::GetInventoryItem(CarID car) const
{
    const CarInventoryItem* fallback = nullptr;
    for (const CarInventoryItem& entry : carCustomizationItems) {
        if (entry.id == car) return &entry;
        // The search goes on after this, since an exact match further down must win over the
        // fallback.
        if (entry.id == CarID::car_000) fallback = &entry;
    }
    return fallback;
}

std::vector<CarID> CarInventory::GetCarList() const
{
    std::vector<CarID> cars;
    for (const CarInventoryItem& entry : carCustomizationItems) cars.push_back(entry.id);
    std::sort(cars.begin(), cars.end());
    return cars;
}

CarID CarInventory::GetCarIDFromSkinID(const std::string& skinID) const
{
    for (const CarInventoryItem& entry : carCustomizationItems) {
        const std::vector<std::string> ids = entry.skinModule.GetItemIDs(false);
        if (std::find(ids.begin(), ids.end(), skinID) != ids.end()) return entry.id;
    }
    return CarID::none;
}

const Item* CarInventory::GetItemByKey(CarID carID, Module module, const std::string& key)
{
    // The car_000 fallback applies here too, so the item may come from that entry's lists.
    const CarInventoryItem* entry = GetInventoryItem(carID);
    if (!entry) return nullptr;
    // The cached hash depends on the key's text alone, so it serves any car and module and stays
    // valid across refills.
    auto cached = itemSearchHash.find(key);
    if (cached == itemSearchHash.end()) cached = itemSearchHash.emplace(key, KeyHash(key)).first;
    const int hash = cached->second;
    switch (module) {
    case Module::BodyModule: return FindByHash(entry->bodyModule, hash);
    case Module::WheelColorModule: return FindByHash(entry->wheelColorModule, hash);
    case Module::WheelModule: return FindByHash(entry->wheelModule, hash);
    case Module::SkinModule: return FindByHash(entry->skinModule, hash);
    case Module::CaliperModule: return FindByHash(entry->caliperModule, hash);
    case Module::GlassWindowTintModule: return FindByHash(entry->glassWindowTintModule, hash);
    case Module::TireSmokeModule: return FindByHash(entry->tireSmokeModule, hash);
    case Module::NeonModule: return FindByHash(entry->neonModule, hash);
    }
    return nullptr;
}

void CarInventory::PopulateFromJson()
{
    // Done before the checks, so a missing configuration also ends the subscription until the next
    // carInventory() call renews it.
    RemoteConfig::RemoteConfigReaded.Remove(RefillKey());
    const RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData) return;
    PopulateFromRows(config->inGameData->abtest_car_inventory.car_inventory);
}

void CarInventory::PopulateFromRows(const std::vector<InventoryItemData>& rows)
{
    // Also runs for an empty row list, which leaves the four cleared kinds without items.
    ClearItems();
    for (const InventoryItemData& row : rows) ApplyRow(row);
}

void CarInventory::ApplyRow(const InventoryItemData& row)
{
    const std::optional<CarID> car = ParseEnum<CarID>(row.carID);
    if (!car) return;
    // Needs an exact match and does not use GetInventoryItem, whose fallback would put an unlisted
    // car's rows into car_000.
    const auto entry = std::find_if(carCustomizationItems.begin(), carCustomizationItems.end(),
                                    [&](const CarInventoryItem& e) { return e.id == *car; });
    const std::optional<Module> module = ParseMember<Module>(row.module);
    if (entry == carCustomizationItems.end() || !module) return;
    switch (*module) {
    case Module::WheelModule: {
        // Wheels are keyed by an enum member, so an unknown wheel name drops the row; the other
        // kinds pass row.item on as text.
        const std::optional<WheelID> wheel = ParseMember<WheelID>(row.item);
        if (wheel) entry->wheelModule.AddItem(Wheel(*wheel, row.tier));
        return;
    }
    case Module::BodyModule: entry->bodyModule.AddItem(CarColor(row.item, row.tier)); return;
    case Module::WheelColorModule: entry->wheelColorModule.AddItem(WheelColor(row.item, row.tier)); return;
    case Module::SkinModule: entry->skinModule.AddItem(Skin(row.item, row.tier)); return;
    case Module::CaliperModule: entry->caliperModule.AddItem(Caliper(row.item, row.tier)); return;
    case Module::GlassWindowTintModule: entry->glassWindowTintModule.AddItem(GlassWindowTint(row.item, row.tier)); return;
    case Module::TireSmokeModule: entry->tireSmokeModule.AddItem(TireSmoke(row.item, row.tier)); return;
    case Module::NeonModule: entry->neonModule.AddItem(Neon(row.item, row.tier)); return;
    }
}

// Covers only the kinds whose lists the rows replace outright. Calipers, window tints, tire
// smokes, neons and extra meshes keep their items, and the car entries themselves remain.
void CarInventory::ClearItems()
{
    for (CarInventoryItem& entry : carCustomizationItems) {
        entry.bodyModule.Clear();
        entry.skinModule.Clear();
        entry.wheelColorModule.Clear();
        entry.wheelModule.Clear();
    }
}

void CarInventory::SerAllTiersTo1()
{
    for (CarInventoryItem& entry : carCustomizationItems) {
        TiersFirstZeroRestOne(entry.bodyModule);
        TiersFirstZeroRestOne(entry.wheelColorModule);
        TiersFirstZeroRestOne(entry.wheelModule);
        TiersFirstZeroRestOne(entry.caliperModule);
        TiersFirstZeroRestOne(entry.glassWindowTintModule);
        TiersFirstZeroRestOne(entry.tireSmokeModule);
        TiersFirstZeroRestOne(entry.neonModule);
        for (Skin& skin : entry.skinModule.savedItems) skin.tier = 1;
    }
}
}  // namespace Customization
