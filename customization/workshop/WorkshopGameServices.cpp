/*
 * Answers the workshop's requests by passing them to the game's managers, which are looked up
 * again on each call instead of being kept. Sets are read and applied through ManagerCustomization
 * but saved on the car's own record, followed by an event and a save request. Item lists join two
 * sources: the inventory says which ids a car has, and the preset database or the wheel library
 * says how they look. When a manager or record is missing, the call falls back to an empty or
 * false answer or does nothing.
 */
#include "customization/workshop/WorkshopGameServices.h"

#include <algorithm>

#include "customization/apply/Customizator.h"
#include "customization/apply/ManagerCustomization.h"
#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "customization/thumbnails/CustomThumbnails.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "monetization/store/InApp.h"
#include "monetization/store/InAppsManager.h"
#include "monetization/store/StoreItem.h"
#include "monetization/store/UIStore.h"
#include "platform/render_texture.h"
#include "ui/navigation/UIGenericPopup.h"
#include "frame/LocalizationManager.h"
#include "frame/TimeManager.h"
#include "platform/enum_names.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/navigation/UIToastMessage.h"
#include "ui/widgets/UISound.h"
#include "vehicle/car/CarStatus.h"

namespace Customization {
namespace {
// Null when the manager is absent or doesn't know the car, so callers have to test the result.
CarInfo_DAO* RecordOf(CarID car)
{
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    CarInfo* info = cars ? cars->GetCarInfoByCarID(car) : nullptr;
    return info ? info->carPersistentData : nullptr;
}

void RequestSave()
{
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
}

// Null without a player data manager; the currency calls turn that into false and CountPurchase
// into no count.
PlayerInfo* Player()
{
    ManagerPlayerData* data = ManagerPlayerData::instance();
    return data ? &data->GetDefaultPlayerInfo() : nullptr;
}

PlayerInfo::CurrenyOutputSource SourceOf(CustomizationItem kind)
{
    // The two enums are matched by the spelling of their enumerators, not by value. A kind whose
    // name has no twin in CurrenyOutputSource is booked as none, so renaming an enumerator in
    // either enum changes the source without a compile error.
    return ParseEnum<PlayerInfo::CurrenyOutputSource>(EnumName(kind).value_or("")).value_or(PlayerInfo::CurrenyOutputSource::none);
}
}  // namespace

CarCustomizationSet WorkshopGameServices::GetSavedData(CarStatus& car)
{
    ManagerCustomization* manager = ManagerCustomization::instance();
    return manager ? manager->GetSavedData(car) : CarCustomizationSet{};
}

void WorkshopGameServices::SaveData(CarStatus& car, const CarCustomizationSet& set)
{
    CarInfo_DAO* record = RecordOf(car.carID);
    // Without a record nothing was stored, so neither the event nor the save request follows.
    if (!record) return;
    record->SetFullBodyPaintID(set[CustomizationModule::BODY_COLOR]);
    record->SetWheelID(set[CustomizationModule::WHEEL]);
    record->SetWheelPaintID(set[CustomizationModule::WHEEL_COLOR]);
    record->SetSkinID(set[CustomizationModule::SKIN]);
    record->SetExtraMeshID(set[CustomizationModule::EXTRA_MESH]);
    record->SetCaliperId(set[CustomizationModule::CALIPER]);
    record->SetGlassWindowTintID(set[CustomizationModule::GLASS_WINDOW_TINT]);
    record->SetTireSmokeID(set[CustomizationModule::TIRE_SMOKE]);
    record->SetNeonID(set[CustomizationModule::NEON]);
    // Raised after all nine fields are set, so a listener that reads the record finds the whole
    // new set instead of a mix of old and new. The save request comes last and so includes
    // anything listeners change during the event.
    CarInfo_DAO::CarCustomized.Raise(car.carID);
    RequestSave();
}

void WorkshopGameServices::PaintItem(CarStatus& car, CustomizationModule module, const std::string& itemID, bool dummyCar)
{
    ManagerCustomization* manager = ManagerCustomization::instance();
    if (!manager) return;
    // Starts from the saved set and replaces one slot in a local copy, so the other parts show
    // their saved state. An item painted earlier through this method but not saved is therefore
    // not carried into the next call: trying a wheel after an unsaved body paint applies the wheel
    // with the saved body paint.
    CarCustomizationSet set = manager->GetSavedData(car);
    set.SetValue(module, itemID);
    manager->ApplyCustomizationToCar(car, set, dummyCar);
}

void WorkshopGameServices::ApplyCustomizationToCar(CarStatus& car, const CarCustomizationSet& set, bool dummyCar)
{
    if (ManagerCustomization* manager = ManagerCustomization::instance()) manager->ApplyCustomizationToCar(car, set, dummyCar);
}

namespace {
ThumbnailColors ColorsOf(const ThumbnailPreset& thumbnail)
{
    return {thumbnail.layer1, thumbnail.layer2, thumbnail.layer3};
}

// One kind's items in the workshop's order, each dressed by `dress` (none: the id alone), and its default item.
template <class Module, class Dress>
WorkshopKindItems KindItems(const Module& module, Dress dress)
{
    // The items keep the order in which the module lists its ids, and nothing is sorted or
    // filtered here.
    WorkshopKindItems kind;
    for (const std::string& id : module.GetItemIDs(true)) {
        WorkshopItem item;
        item.id = id;
        // The id must be set before this call, because the dressers use it to find their record.
        dress(item);
        kind.items.push_back(std::move(item));
    }
    // defaultID stays as constructed when the module has no default item.
    if (const auto* fallback = module.GetDefaultItem()) kind.defaultID = fallback->PresetID();
    return kind;
}

// The thumbnail colours of the record the id names in the database, when it names one.
template <class Find>
auto Thumbnailed(Find find)
{
    // The finder is captured by value because the returned lambda outlives this function's
    // parameter. The finders themselves hold the database by reference, which is fine while
    // KindItems runs them within GetCarItems.
    return [find](WorkshopItem& item) {
        // An id the database doesn't know keeps its place in the list, only without thumbnail
        // colours.
        if (const auto* record = find(item.id)) item.thumbnail = ColorsOf(record->thumbnail);
    };
}
}  // namespace

WorkshopCarItems WorkshopGameServices::GetCarItems(CarID car)
{
    WorkshopCarItems items;
    // Filled before the inventory lookup, so a car without an inventory entry still gets its
    // bundle name, with no items beside it.
    items.megaskinBundle = PrefabLibraryManager::CarLibrary().GetCarMegaskinsBundleName(car);
    const CarInventoryItem* entry = CarInventory::carInventory().GetInventoryItem(car);
    if (!entry) return items;
    const PresetDatabase& db = PresetDatabase::presetDatabase();
    // Body paints need a dresser of their own because they carry a finish as well as thumbnail
    // colours.
    items.kinds[CustomizationModule::BODY_COLOR] = KindItems(entry->bodyModule, [&db](WorkshopItem& item) {
        const CarMaterialPresetSO* paint = db.GetBodyColorByID(item.id);
        if (!paint) return;
        item.finish = paint->bodyColor.paintFinish;
        item.thumbnail = ColorsOf(paint->bodyColor.thumbnail);
    });
    // Wheels are shown by a picture from the wheel library instead of three colours, and the
    // string id has to be converted to a wheel id to find it.
    items.kinds[CustomizationModule::WHEEL] = KindItems(entry->wheelModule, [](WorkshopItem& item) {
        item.picture = PrefabLibraryManager::WheelLibrary().GetWheelThumbnailSprite(Customizator::ConvertWheelID(item.id));
    });
    items.kinds[CustomizationModule::WHEEL_COLOR] = KindItems(entry->wheelColorModule, Thumbnailed([&db](const std::string& id) {
        const WheelMaterialPresetSO* e = db.GetWheelColorByID(id);
        // The null test has to come before the member's address is taken; otherwise an unknown id
        // would give Thumbnailed a pointer that isn't null but leads to no record. The finders
        // below follow the same pattern.
        return e ? &e->wheelColor : nullptr;
    }));
    // Skins get their id alone; their pictures come separately through RequestSkinMiniatures and
    // RequestCustomSkinThumb.
    items.kinds[CustomizationModule::SKIN] = KindItems(entry->skinModule, [](WorkshopItem&) {});
    items.kinds[CustomizationModule::CALIPER] = KindItems(entry->caliperModule, Thumbnailed([&db](const std::string& id) {
        const CaliperPresetSO* e = db.GetCaliperByID(id);
        return e ? &e->caliper : nullptr;
    }));
    items.kinds[CustomizationModule::GLASS_WINDOW_TINT] = KindItems(entry->glassWindowTintModule, Thumbnailed([&db](const std::string& id) {
        const GlassWindowTintPresetSO* e = db.GetGlassWindowTintByID(id);
        return e ? &e->glassWindowTintPreset : nullptr;
    }));
    items.kinds[CustomizationModule::TIRE_SMOKE] = KindItems(entry->tireSmokeModule, Thumbnailed([&db](const std::string& id) {
        const TireSmokePresetSO* e = db.GetTireSmokeByID(id);
        return e ? &e->tireSmokePreset : nullptr;
    }));
    items.kinds[CustomizationModule::NEON] = KindItems(entry->neonModule, Thumbnailed([&db](const std::string& id) {
        const NeonPresetSO* e = db.GetNeonByID(id);
        return e ? &e->neonPreset : nullptr;
    }));
    return items;
}

// The selected car in its own design, kept on its catalogue record (and under "CustomThumbs") once rendered.
void WorkshopGameServices::RequestCustomSkinThumb(CarID, Thumbnail done)
{
    CustomThumbnails* thumbnails = CustomThumbnails::instance();
    // With no thumbnail maker the request ends here and done is not called, so a caller can't
    // count on an answer.
    if (!thumbnails) return;
    thumbnails->GetCurrentCarCustomSkinThumb(false, [done](std::shared_ptr<RenderTexture> texture) {
        // Calling an empty std::function throws, so a request made without a callback is tested
        // for here.
        if (done) done(std::move(texture));
    });
}

// The batch takes the car's skin list itself, in the same order, and stores each skin's miniature.
void WorkshopGameServices::RequestSkinMiniatures(CarID car, const std::vector<std::string>&, SkinThumbnail done)
{
    CustomThumbnails* thumbnails = CustomThumbnails::instance();
    if (!thumbnails) return;
    thumbnails->TakeCarSkinsMiniatures(car, [done](CarID skinCar, const std::string& skin, std::shared_ptr<Texture> texture) {
        if (done) done(skinCar, skin, std::move(texture));
    });
}

void WorkshopGameServices::AskQuestion(const std::string& key, std::function<void()> accept, std::function<void()> cancel)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    UIGenericPopup* popup = navigation ? navigation->GetPopUp<UIGenericPopup>() : nullptr;
    // Without a popup the question is dropped and neither callback runs; that must not be taken
    // for a cancel.
    if (!popup) return;
    popup->contentTextKey = key;
    popup->uniqueOption = false;
    popup->goodOption = UIGenericPopup::GenericOptions::ACCEPT;
    popup->badOption = UIGenericPopup::GenericOptions::CANCEL;
    // Both callbacks are assigned on every question, even when empty, so an answer can't run those
    // of an earlier one. The fields are filled before ShowPopUp so that they are in place when the
    // popup opens.
    popup->onClickGoodOption = std::move(accept);
    popup->onClickBadOption = std::move(cancel);
    navigation->ShowPopUp<UIGenericPopup>();
}

TierData WorkshopGameServices::GetItemPrice(CarStatus& car, CustomizationModule module, const std::string& itemID)
{
    return ManagerCustomization::GetItemPrice(car, module, itemID);
}

PaintFinish WorkshopGameServices::GetBodyColorFinish(const std::string& presetID)
{
    const CarMaterialPresetSO* paint = PresetDatabase::presetDatabase().GetBodyColorByID(presetID);
    // An unknown preset gives the same none as a paint that has no finish.
    return paint ? paint->bodyColor.paintFinish : PaintFinish::none;
}

bool WorkshopGameServices::IsItemPurchased(CarID car, CustomizationItem kind, const std::string& itemID)
{
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* info = cars ? cars->GetCarInfoByCarID(car) : nullptr;
    // A car without a record counts as not having purchased the item.
    return info && info->IsItemPurchased(kind, itemID);
}

void WorkshopGameServices::BuyItem(CarID car, CustomizationItem kind, const std::string& itemID)
{
    const ManagerCarInfo* cars = ManagerCarInfo::instance();
    // Records the item on the car only. Taking the currency and counting the purchase are separate
    // calls, so the caller has to combine them.
    if (CarInfo* info = cars ? cars->GetCarInfoByCarID(car) : nullptr) info->BuyItem(kind, itemID);
}

std::vector<std::string> WorkshopGameServices::GetPurchasedSkins(CarID car)
{
    const CarInfo_DAO* record = RecordOf(car);
    return record ? record->purchasedSkins() : std::vector<std::string>{};
}

std::optional<std::string> WorkshopGameServices::GetProductPrice(const std::string& productID)
{
    // The product id must be the name of a StoreItem enumerator; text that doesn't parse gives no
    // price, just as a missing store does.
    const std::optional<StoreItem> item = ParseEnum<StoreItem>(productID);
    const InAppsManager* store = InAppsManager::instance();
    const InApp* product = item && store ? store->GetInappByItemID(*item) : nullptr;
    if (!product) return std::nullopt;
    return product->GetPrice();
}

void WorkshopGameServices::BuyProduct(const std::string& productID)
{
    const std::optional<StoreItem> item = ParseEnum<StoreItem>(productID);
    InAppsManager* store = InAppsManager::instance();
    if (!item || !store) return;
    store->BuyProduct(InAppsManager::Placements_Purchase::workshop, *item);
    // Raised after the purchase has been handed to the store, without looking at its outcome, so
    // it reports a request and not a completed sale. An unknown product or a missing store returns
    // earlier and raises nothing.
    UIStore::AnalyticsIapClicked.Raise(StoreAnalytics::IAP_IDs::megaskin, InAppsManager::Placements_Purchase::workshop);
}

bool WorkshopGameServices::RemoveCurrency(int amount, CustomizationItem kind, const std::string& analyticsID)
{
    PlayerInfo* player = Player();
    return player && player->RemoveCurrency(amount, SourceOf(kind), analyticsID);
}

bool WorkshopGameServices::RemoveHardCurrency(int amount, CustomizationItem kind, const std::string& analyticsID)
{
    PlayerInfo* player = Player();
    return player && player->RemoveHardCurrency(amount, SourceOf(kind), analyticsID);
}

// Four kinds have a counter, each raised by one through its setter; the others pass through
// default unchanged. No save is requested here, unlike in SaveData.
void WorkshopGameServices::CountPurchase(CustomizationItem kind)
{
    PlayerInfo* player = Player();
    PlayerInfo_DAO* record = player ? player->playerPersistentData : nullptr;
    if (!record) return;
    switch (kind) {
    case CustomizationItem::body: record->SetCarPaintingsBoughtCount(record->carPaintingsBoughtCount() + 1); break;
    case CustomizationItem::skin: record->SetMegaSkinBoughtCount(record->megaSkinBoughtCount() + 1); break;
    case CustomizationItem::tire_color: record->SetTirePaintingsBoughtCount(record->tirePaintingsBoughtCount() + 1); break;
    case CustomizationItem::tire_type: record->SetTiresBoughtCount(record->tiresBoughtCount() + 1); break;
    default: break;
    }
}

std::string WorkshopGameServices::GetAnalyticItemID(const PurchaseItem& item)
{
    return std::string(EnumName(item.carID).value_or("none")) + "_" + std::string(EnumName(item.paintFinish).value_or("none")) +
           "_" + std::string(EnumName(item.customizationItem).value_or("skin")) + "_" + item.itemID;
}

void WorkshopGameServices::ShowNeedMoreCredits(int, bool) {}

bool WorkshopGameServices::IsInternetAvailable()
{
    const TimeManager* time = TimeManager::instance();
    // No TimeManager is reported as no connection.
    return time && time->isInternetAvailable();
}

void WorkshopGameServices::ShowToast(const std::string& key, float seconds)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    // The reverse of AskQuestion's order: the toast is shown first, and the object that ShowPopUp
    // returns is then given its text key and duration.
    UIToastMessage* message = navigation ? navigation->ShowPopUp<UIToastMessage>() : nullptr;
    if (message) message->Setup(key, seconds);
}

std::string WorkshopGameServices::GetLocalizedText(const std::string& key)
{
    const LocalizationManager* localization = LocalizationManager::instance();
    // Without a localization manager the key itself is returned, so a label shows its key instead
    // of staying blank.
    return localization ? localization->GetLocalizedText(key) : key;
}

void WorkshopGameServices::PlaySound(UI_SOUND_TYPE sound) { ZUNO::UI::PlayUISound(sound); }
}  // namespace Customization
