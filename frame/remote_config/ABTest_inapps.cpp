/*
 * Builds the shop catalogue from configuration rows: each row becomes one product object, of a
 * class picked by its store item, in row order. Initialize must be given starter pack and
 * subscription data that are already filled, because their contents are copied into those products
 * while the catalogue is built. On success the raw rows are dropped, so another Initialize needs
 * the rows read again or it leaves an empty catalogue. On failure the raw rows stay, and the
 * catalogue holds just the products built before the failing row. The getters search the finished
 * catalogue from the front.
 */
#include "frame/remote_config/ABTest_inapps.h"

#include <charconv>
#include <optional>

#include "frame/RemoteConfig.h"
#include "frame/remote_config/ABTest_starter_pack.h"
#include "frame/remote_config/ABTest_subscription.h"
#include "frame/remote_config/EnumMemberName.h"
#include "monetization/store/IAPSubscription.h"
#include "monetization/store/InAppBundle.h"
#include "monetization/store/InAppCurrency.h"
#include "monetization/store/InAppNoAds.h"
#include "monetization/store/InAppSkin.h"
#include "monetization/store/InAppStarterPack.h"

namespace {
// Accepts a decimal number only when it fills the whole text: "250" and "-5" pass, while "250 ",
// "+5", "12a", an empty text and a value outside int fail.
bool ParseAmount(std::string_view text, int& amount)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, amount);
    return !text.empty() && error == std::errc{} && stop == end;
}

// Amounts add up over the three slots: two soft entries of 500 and 250 give 750 on top of what the
// pack starts with. A type that contains neither a currency tag nor "car" is passed over without
// an error.
RemoteBuildResult FillStarterPack(InAppStarterPack& pack, const Starter_pack_Item& row)
{
    const std::pair<const std::string*, const std::string*> items[] = {
        {&row.item_1_type, &row.item_1_value}, {&row.item_2_type, &row.item_2_value}, {&row.item_3_type, &row.item_3_value}};
    for (const auto& [type, value] : items) {
        const bool soft = type->find("currency_soft") != std::string::npos;
        const bool hard = type->find("currency_hard") != std::string::npos;
        if (soft || hard) {
            int amount = 0;
            if (!ParseAmount(*value, amount)) return RemoteBuildResult::Fail("starter pack: '" + *value + "' is no amount");
            (soft ? pack.softCurrency : pack.hardCurrency) += amount;
        } else if (type->find("car") != std::string::npos && pack.carID == CarID::none) {
            // Reached only while the pack has no car, so once one is set, later car slots are
            // skipped without their value being parsed.
            const std::optional<CarID> car = ParseMemberName<CarID>(*value);
            if (!car) return RemoteBuildResult::Fail("starter pack: '" + *value + "' names no car");
            pack.carID = *car;
        }
    }
    pack.timer = row.timer;
    return RemoteBuildResult::Ok();
}

// Cuts the car list at commas without trimming: "a,b" looks up "a" and "b", but "a, b" looks up "
// b" with its space. An empty list adds no cars, and one trailing comma is harmless because the
// loop ends on the empty rest.
RemoteBuildResult FillSubscription(IAPSubscription& product, const Subscription_Item& row)
{
    product.dailySoftCurrency = row.daily_soft_currency;
    product.dailyHardCurrency = row.daily_hard_currency;
    std::string_view cars = row.car_id;
    while (!cars.empty()) {
        const std::size_t comma = cars.find(',');
        const std::string_view name = cars.substr(0, comma);
        const std::optional<CarID> car = ParseMemberName<CarID>(name);
        if (!car) return RemoteBuildResult::Fail("subscription: '" + std::string(name) + "' names no car");
        product.cars.push_back(*car);
        // The last name has no comma after it. Stopping here also matters because npos + 1 wraps
        // to 0, which would remove nothing and repeat the same name for ever.
        if (comma == std::string_view::npos) break;
        cars.remove_prefix(comma + 1);
    }
    return RemoteBuildResult::Ok();
}

// The range is five groups of three: 11 and 12 give remainders 0 and 1 and count as car packs, 13
// gives 2 and does not. So 13, 16, 19, 22 and 25 fall through to the currency branch. Renumbering
// StoreItem breaks this test.
bool IsCarPackProduct(int value)
{
    return value >= 11 && value <= 25 && (value - 11) % 3 != 2;   // _standard and _limited; _no_discount is currency
}
}  // namespace

RemoteBuildResult ABTest_inapps::Initialize(const ABTest_starter_pack& starterPackIF, const ABTest_subscription& subscriptionIF)
{
    RemoteBuildResult built = CreateInappsItems(starterPackIF, subscriptionIF);
    if (!built.ok()) return built;
    // Reached only after a successful build, so a failed one adds no subscription.
    WaitForRemoteConfigReaded();
    iap.clear();
    return built;
}

// The handler only unsubscribes itself: the catalogue has nothing to redo when a configuration is applied.
void ABTest_inapps::WaitForRemoteConfigReaded()
{
    const RemoteConfig* config = RemoteConfig::instance();
    if (config && config->isRemoteConfigReaded) return;
    // Only the address of this int matters, as the event key; its value is not read.
    if (!readWait) readWait = std::make_shared<const int>(0);
    const EventKey key = EventKey::Explicit(readWait.get());
    // Dropping the earlier subscription first keeps repeated calls, and copies that share the same
    // key, from piling up handlers.
    RemoteConfig::RemoteConfigReaded.Remove(key);
    // The handler holds a share of the identity, so the address behind the key cannot be freed and
    // reused while the handler exists, even if this object is gone.
    RemoteConfig::RemoteConfigReaded.Add(key, [key, identity = readWait] { RemoteConfig::RemoteConfigReaded.Remove(key); });
}

RemoteBuildResult ABTest_inapps::CreateInappsItems(const ABTest_starter_pack& starterPackIF,
                                                   const ABTest_subscription& subscriptionIF)
{
    _inapps.clear();
    for (const Iap_Item& row : iap) {
        const std::optional<StoreItem> item = ParseMemberName<StoreItem>(row.item);
        if (!item) return RemoteBuildResult::Fail("'" + row.item + "' is no store item");
        const std::optional<ProductType> type = ParseMemberName<ProductType>(row.product_type);
        if (!type) return RemoteBuildResult::Fail(row.item + ": '" + row.product_type + "' is no product type");

        const int value = static_cast<int>(*item);
        // Product appears in no parameter and cannot be deduced, hence the explicit
        // make.operator()<...>() calls below.
        const auto make = [&]<class Product>() {
            return std::make_shared<Product>(*item, *type, row.product_id_android, row.product_id_ios, row.price_no_internet);
        };
        // The named items are tested before the number ranges, and whatever matches nothing
        // becomes a currency product, so a new StoreItem member needs a branch here unless it is
        // currency.
        if (*item == StoreItem::remove_ads || *item == StoreItem::remove_ads_offer) {
            _inapps.push_back(make.operator()<InAppNoAds>());
        } else if (*item == StoreItem::starter_pack) {
            auto pack = make.operator()<InAppStarterPack>();
            RemoteBuildResult filled = FillStarterPack(*pack, starterPackIF.starter_pack);
            // A product whose contents fail to parse is not added to the catalogue.
            if (!filled.ok()) return filled;
            _inapps.push_back(std::move(pack));
        } else if (*item == StoreItem::vip_subscription) {
            auto subscription = make.operator()<IAPSubscription>();
            RemoteBuildResult filled = FillSubscription(*subscription, subscriptionIF.subscription);
            if (!filled.ok()) return filled;
            _inapps.push_back(std::move(subscription));
        } else if (IsCarPackProduct(value)) {
            _inapps.push_back(make.operator()<InAppBundle>());
        } else if (value >= 26 && value <= 44) {
            _inapps.push_back(make.operator()<InAppSkin>());
        } else {
            _inapps.push_back(std::make_shared<InAppCurrency>(*item, *type, row.product_id_android, row.product_id_ios,
                                                              row.price_no_internet, row.currency, row.bonus));
        }
    }
    return RemoteBuildResult::Ok();
}

std::shared_ptr<InAppStarterPack> ABTest_inapps::GetStarterPack() const
{
    for (const auto& product : _inapps)
        if (product->item == StoreItem::starter_pack) return std::dynamic_pointer_cast<InAppStarterPack>(product);
    return nullptr;
}

// Either no-ads item will do: if both are in the catalogue, the one whose row came first is
// returned.
std::shared_ptr<InAppNoAds> ABTest_inapps::GetNoAds() const
{
    for (const auto& product : _inapps)
        if (product->item == StoreItem::remove_ads || product->item == StoreItem::remove_ads_offer)
            return std::dynamic_pointer_cast<InAppNoAds>(product);
    return nullptr;
}

std::string ABTest_inapps::GetBonusString(const InAppCurrency& pack, const NumberFormatter& format, std::string_view bonusWord)
{
    // The reward is the total with the bonus already in it; the label splits it into base and
    // bonus.
    return FormatBonusLabel(pack.reward, pack.bonus, kHardCurrencyBonusColour, format, bonusWord);
}
