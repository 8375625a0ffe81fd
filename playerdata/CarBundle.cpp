/*
 * Turns the text fields of a pack into enum values and car entries, then answers ownership and
 * store questions from them. Each parsed form is kept beside its source text and compared with it
 * on access, so an edited field is parsed again without any reset call. Ownership is looked up in
 * the car catalogue on each call and is not kept. Store queries run from pack name to store item
 * to product to price text, and a step that fails gives an empty result.
 */
#include "playerdata/CarBundle.h"

#include <algorithm>

#include "frame/ManagerErrors.h"
#include "frame/remote_config/EnumMemberName.h"
#include "monetization/store/InApp.h"
#include "monetization/store/InAppsManager.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"

namespace {
// The length alone tells a car from a skin: a text of exactly seven characters is the car itself,
// any other length is kept as a skin id.
constexpr std::size_t kCarItemIdLength = 7;   // "Car_006"

// A car entry is had when the car is owned or ready to claim, a skin entry when the car's record lists the skin
// as bought; a car the catalogue lacks has nothing.
bool CarBundleEntryHad(CarID car, const std::string& skin)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* info = cars ? cars->GetCarInfoByCarID(car) : nullptr;
    if (!info || !info->carPersistentData) return false;
    if (skin.empty()) return info->IsOwned() || info->IsReadyToClaim();
    const std::vector<std::string>& bought = info->carPersistentData->purchasedSkins();
    return std::find(bought.begin(), bought.end(), skin) != bought.end();
}
}  // namespace

BundleID CarBundle::bundleID() const
{
    // A text that names no member is kept as bundle_none too, so it is not parsed again until the
    // text changes.
    if (!_bundleID || _bundleID->from != strBundleID)
        _bundleID.emplace(strBundleID, ParseMemberName<BundleID>(strBundleID).value_or(BundleID::bundle_none));
    return _bundleID->value;
}

BundlePriceType CarBundle::priceType() const
{
    if (!_priceType || _priceType->from != strPriceType)
        _priceType.emplace(strPriceType, ParseMemberName<BundlePriceType>(strPriceType).value_or(BundlePriceType::none));
    return _priceType->value;
}

const std::vector<std::pair<CarID, std::string>>& CarBundle::items() const
{
    // The returned reference points into the kept form and holds only until a call after strItems
    // has changed, which replaces it.
    if (_items && _items->from == strItems) return _items->value;
    std::vector<std::pair<CarID, std::string>> entries;
    for (const std::string& itemId : strItems) {
        const CarID car = GetCarIDFromItemID(itemId);
        std::string value = itemId.size() == kCarItemIdLength ? std::string() : itemId;
        // "Car_006" followed by "Car_006_Skin_06" leaves one entry, car_006 with the skin's id.
        // Items that name no car share CarID::none and so fall into one entry as well.
        const auto existing = std::find_if(entries.begin(), entries.end(), [car](const auto& e) { return e.first == car; });
        if (existing != entries.end()) existing->second = std::move(value);
        else entries.emplace_back(car, std::move(value));
    }
    _items.emplace(strItems, std::move(entries));
    return _items->value;
}

bool CarBundle::GetBundleOwned() const
{
    try {
        const auto& entries = items();
        const auto had = std::count_if(entries.begin(), entries.end(),
                                       [](const auto& e) { return CarBundleEntryHad(e.first, e.second); });
        return static_cast<std::size_t>(had) == entries.size();
    } catch (const std::exception& e) {
        ManagerErrors::Notify("CarBundle Exception", e);
        return false;
    }
}

bool CarBundle::IsAnyItemOwnedInBundle() const
{
    const auto& entries = items();
    return !entries.empty() && CarBundleEntryHad(entries.front().first, entries.front().second);
}

bool CarBundle::ContainsCar(CarID car) const
{
    const auto& entries = items();
    return std::any_of(entries.begin(), entries.end(), [car](const auto& e) { return e.first == car; });
}

CarID CarBundle::GetCarIDFromItemID(std::string_view itemId)
{
    // In "Car_006_Skin_06" the underscores are at 3 and 7, so the name is "Car_006", and lowering
    // its first three characters gives "car_006". Without a second underscore the whole text is
    // the name. The part after the first underscore keeps its case, as member names are matched
    // with it.
    const std::size_t first = itemId.find('_');
    if (first == std::string_view::npos) return CarID::none;
    const std::size_t second = itemId.find('_', first + 1);
    std::string name(itemId.substr(0, second));
    std::transform(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(first), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return ParseMemberName<CarID>(name).value_or(CarID::none);
}

std::optional<StoreItem> CarBundle::GetStoreItem(bool discounted, bool bestOffer) const
{
    const std::optional<std::string_view> pack = EnumName(bundleID());
    if (!pack) return std::nullopt;
    // bestOffer counts only for a discounted pack: bundle_greenlight with both flags set gives
    // "bundle_greenlight_limited", and without the discount "bundle_greenlight_no_discount".
    const char* ending = !discounted ? "_no_discount" : bestOffer ? "_limited" : "_standard";
    return ParseMemberName<StoreItem>(std::string(*pack) + ending);
}

InApp* CarBundle::GetInApp(bool discounted, bool bestOffer) const
{
    const std::optional<StoreItem> item = GetStoreItem(discounted, bestOffer);
    const InAppsManager* store = InAppsManager::instance();
    return item && store ? store->GetInappByItemID(*item) : nullptr;
}

std::string CarBundle::GetFormattedIAPPrice(bool discounted, bool bestOffer) const
{
    const InApp* product = GetInApp(discounted, bestOffer);
    return product ? product->GetPrice() : std::string();
}
