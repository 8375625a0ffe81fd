/*
 * Sells car bundles for hard currency or through the store, grants their cars and skins, and picks
 * the pack of the day. PurchaseBundle first keeps the pack in currentBundle, which the later steps
 * read. A currency payment grants at once, while a store purchase waits for OnPurchaseSuccessful;
 * both end in GrantCurrentBundle, which grants, saves and reports. A success reported during a
 * pause is held until Update runs unpaused. The pack of the day comes from an order shuffled once,
 * kept in the player record and indexed by the day of the month.
 */
#include "playerdata/ManagerBundlesData.h"

#include <algorithm>
#include <utility>

#include "customization/workshop/PurchaseItem.h"
#include "customization/workshop/UIWorkshopNew.h"
#include "frame/InternetTimeUtility.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/TimeManager.h"
#include "monetization/store/InAppsManager.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/log.h"
#include "platform/random.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// Null while the manager or the profile is missing, so callers test the result before use.
PlayerInfo_DAO* ProfileRecord()
{
    ManagerPlayerData* players = ManagerPlayerData::instance();
    return players && players->profilePlayerInfo ? players->profilePlayerInfo->playerPersistentData : nullptr;
}

PlayerInfo* Profile()
{
    ManagerPlayerData* players = ManagerPlayerData::instance();
    return players ? players->profilePlayerInfo.get() : nullptr;
}

CarInfo* CarOf(CarID car)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    return cars ? cars->GetCarInfoByCarID(car) : nullptr;
}

void GrantCar(CarInfo& car)
{
    // A car already owned or waiting to be claimed is left as it is, so a repeated grant sends no
    // second analytics event.
    if (car.IsOwned() || car.IsReadyToClaim() || !car.carPersistentData) return;
    ManagerAnalytics::FireCarUnlocked(car.carID, CarUnlockedBy_Original::currency_pack);
    // The car is made claimable here, not owned; the reason records that a bundle unlocked it.
    car.carPersistentData->SetReadyToClaim(true, CarInfo_DAO::UnlockReason::bundle);
}

void GrantSkin(CarInfo& car, const std::string& skin)
{
    // An empty skin marks an item that brings only its car. A skin already bought is skipped, so
    // the count below does not rise twice for it.
    if (skin.empty() || car.IsSkinPurchased(skin)) return;
    car.BuySkin(skin);
    if (PlayerInfo_DAO* record = ProfileRecord()) record->SetMegaSkinBoughtCount(record->megaSkinBoughtCount() + 1);
    // The skin is announced like a workshop purchase, with a price of 0 and the bundle currency
    // type, because the pack as a whole was paid for.
    Customization::PurchaseItem item;
    item.carID = car.carID;
    item.currency = 0;
    item.paintFinish = Customization::PaintFinish::solid;
    item.currencyType = Customization::CurrencyType::bundle;
    item.customizationItem = Customization::CustomizationItem::skin;
    item.itemID = skin;
    UIWorkshopNew::PurchaseDone.Raise(item);
}
}  // namespace

bool ManagerBundlesData::CanInitialize()
{
    const ManagerPlayerData* players = ManagerPlayerData::instance();
    return players && players->initialized();
}

void ManagerBundlesData::Initialize(std::function<void()> onInitialize)
{
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}

void ManagerBundlesData::PurchaseBundle(const CarBundle& pack, bool isLimitedOffer)
{
    // Kept because the store answers later, when Grant and IsStoreItemOfCurrentBundle need to know
    // which pack was meant.
    currentBundle = pack;
    switch (pack.priceType()) {
        case BundlePriceType::currency: {
            PlayerInfo* profile = Profile();
            const std::string name(EnumName(pack.bundleID()).value_or("bundle_none"));
            // A missing profile counts as not paid, the same as a refused payment, and both report
            // a failed purchase.
            const bool paid = profile && profile->RemoveHardCurrency(pack.standardDiscountedPrice,
                                                                     PlayerInfo::CurrenyOutputSource::bundle, name);
            if (!paid) {
                OnBundlePurchased.Raise(false, pack.bundleID());
                return;
            }
            // Granted as for its "_standard" product, also for a pack that has no products.
            GrantCurrentBundle();
            return;
        }
        case BundlePriceType::iap: {
            const std::optional<StoreItem> item = pack.GetStoreItem(true, isLimitedOffer);
            InAppsManager* store = InAppsManager::instance();
            if (!item || !store) return;
            // Old subscriptions go first so that one answer does not grant the pack twice. The new
            // ones are made before BuyProduct, so an answer given inside that call is heard too.
            StopListeningToStore();
            InAppsManager::PurchaseDone.Add(this, &ManagerBundlesData::OnPurchaseSuccessful);
            InAppsManager::PurchaseFailed.Add(this, &ManagerBundlesData::OnPurchaseFailed);
            store->BuyProduct(InAppsManager::Placements_Purchase::workshop, *item);
            return;
        }
        default: engine().log().Error("Error: unsupported bundle price type");
    }
}

// The store reports every purchase; only one of the pack's own three products grants it, and any other leaves
// the pack waiting for its own answer.
const ManagerBundlesData::BundleSprite* ManagerBundlesData::SpritesOf(BundleID id) const
{
    // The result points into bundleSprites and is valid only while that row stays in place; an id
    // without a row gives null.
    const auto row = std::find_if(bundleSprites.begin(), bundleSprites.end(),
                                  [id](const BundleSprite& sprites) { return sprites.bundleId == id; });
    return row == bundleSprites.end() ? nullptr : &*row;
}

bool ManagerBundlesData::IsStoreItemOfCurrentBundle(StoreItem item) const
{
    // The pairs ask for the full price, the discounted price and the best offer. A product the
    // pack lacks comes back empty, and an empty optional never equals an item.
    for (const auto& [discounted, bestOffer] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
        if (currentBundle.GetStoreItem(discounted, bestOffer) == item) return true;
    }
    return false;
}

void ManagerBundlesData::OnPurchaseSuccessful(StoreItem item, bool)
{
    if (!IsStoreItemOfCurrentBundle(item)) return;
    GrantCurrentBundle();
}

void ManagerBundlesData::GrantCurrentBundle()
{
    // Listening ends before the grant, so a repeated report from the store finds no listener. The
    // save follows the grant so that it holds the new cars and skins, and the report comes last.
    StopListeningToStore();
    Grant();
    if (ManagerSaveGame* save = ManagerSaveGame::instance()) save->SaveGame(false);
    ReportSuccess(currentBundle.bundleID());
}

void ManagerBundlesData::OnPurchaseFailed(PurchaseFailureReasonCustom)
{
    StopListeningToStore();
}

void ManagerBundlesData::Grant()
{
    for (const auto& [carID, skin] : currentBundle.items()) {
        CarInfo* car = CarOf(carID);
        // An unknown car is passed over together with its skin, and the rest of the pack is still
        // granted.
        if (!car) continue;
        GrantCar(*car);
        // Independent of the car's own grant: a player who already owns the car still gets the
        // skin.
        GrantSkin(*car, skin);
    }
}

void ManagerBundlesData::ReportSuccess(BundleID id)
{
    if (isPaused()) {
        // One id is held, so a later success during the same pause replaces it.
        heldSuccess = id;
        return;
    }
    OnBundlePurchased.Raise(true, id);
}

void ManagerBundlesData::Update()
{
    if (isPaused() || !heldSuccess) return;
    // The held id is cleared before the event, so a listener that leads back here does not report
    // it again.
    const BundleID id = *std::exchange(heldSuccess, std::nullopt);
    OnBundlePurchased.Raise(true, id);
}

void ManagerBundlesData::StopListeningToStore()
{
    InAppsManager::PurchaseDone.Remove(this, &ManagerBundlesData::OnPurchaseSuccessful);
    InAppsManager::PurchaseFailed.Remove(this, &ManagerBundlesData::OnPurchaseFailed);
}

void ManagerBundlesData::OnDestroy()
{
    StopListeningToStore();
}

int ManagerBundlesData::GetCarsCountInBundle(const CarBundle& pack)
{
    return static_cast<int>(pack.items().size());
}

int ManagerBundlesData::GetSkinsCountInBundle(const CarBundle& pack)
{
    const auto& items = pack.items();
    // A pack of three items, one with an empty skin, counts two skins.
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& item) { return !item.second.empty(); }));
}

std::vector<BundleID> ManagerBundlesData::GetTLOPOrder()
{
    PlayerInfo_DAO* record = ProfileRecord();
    if (!record) return {};
    // The order is drawn once and stored; later calls return the stored one, so the packs keep
    // their turn from day to day.
    if (!record->bundleOffersOrder() || record->bundleOffersOrder()->empty()) {
        std::vector<int> order = {static_cast<int>(BundleID::bundle_racingheroes),
                                  static_cast<int>(BundleID::bundle_pursuitmadness),
                                  static_cast<int>(BundleID::bundle_offroadoverland)};
        RandomGenerator& random = engine().random();
        // Shuffles from the end: n = 3 swaps index 2 with one of 0 to 2, then n = 2 swaps index 1
        // with 0 or 1. Range has to leave out its upper bound, as index n would lie past the end
        // in the first round.
        for (int n = static_cast<int>(order.size()); n >= 2; --n) std::swap(order[n - 1], order[random.Range(0, n)]);
        record->SetBundleOffersOrder(std::move(order));
    }
    std::vector<BundleID> packs;
    for (int id : *record->bundleOffersOrder()) packs.push_back(static_cast<BundleID>(id));
    return packs;
}

int ManagerBundlesData::GetTLOPDay()
{
    TimeManager* clock = TimeManager::instance();
    const InternetTimeUtility* internet = clock ? clock->internetTimeUtiliy.get() : nullptr;
    // The 14th gives 2 and the 15th gives 0. The 31st and the 1st both give 1, so the same pack
    // stays for those two days. Without the time utility the index is 0.
    return internet ? internet->GetTimeFromInternetPlusLocalTimenZone().Day() % 3 : 0;
}

// An order shorter than today's index gives no pack.
BundleID ManagerBundlesData::GetTLOPack()
{
    const std::vector<BundleID> order = GetTLOPOrder();
    const auto day = static_cast<std::size_t>(GetTLOPDay());
    return day < order.size() ? order[day] : BundleID::bundle_none;
}

bool ManagerBundlesData::GetDifferentBundle()
{
    PlayerInfo_DAO* record = ProfileRecord();
    if (!record) return false;
    const int day = GetTLOPDay();
    // The stored day is compared before it is overwritten, so the first call on a new index gives
    // true and the next one false.
    const bool different = record->lastBundleWarning() != day;
    record->SetLastBundleWarning(day);
    return different;
}

std::optional<std::vector<int>> ManagerBundlesData::GetOrderForAnalytics() const
{
    const PlayerInfo_DAO* record = ProfileRecord();
    // Unlike GetTLOPOrder this draws no order, so asking for analytics leaves the record
    // unchanged.
    if (!record || !record->bundleOffersOrder()) return std::nullopt;
    std::vector<int> order = *record->bundleOffersOrder();
    const int day = GetTLOPDay();
    if (!order.empty() && day > 0) {
        // Turns the copy to the right by the day's index: [a, b, c] becomes [c, a, b] for 1 and
        // [b, c, a] for 2. The remainder keeps the shift inside an order shorter than the index.
        std::rotate(order.rbegin(), order.rbegin() + (day % static_cast<int>(order.size())), order.rend());
    }
    return order;
}
