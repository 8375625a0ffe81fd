/*
 * Reports the player's currency and item flow: currency earned, currency spent and items acquired.
 * Earnings and spendings go straight from the player's events to analytics. Acquisitions have two
 * sources, a car becoming ready to unlock and a finished workshop purchase, and both are brought
 * to the same four values and sent through FireNewItemAcquired. Enum members travel by name, with
 * an empty text where a member has no name.
 */
#include "reporting/analytics/VirtualCurrencyAnalitics.h"

#include <tuple>
#include <utility>

#include "customization/apply/ManagerCustomization.h"
#include "customization/workshop/UIWorkshopNew.h"
#include "frame/GameHost.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/engine.h"
#include "platform/enum_names.h"

namespace {
// Wraps a member's name as an enum value for analytics; a member without a name becomes an empty
// text instead of failing.
template <class E>
AnalyticsValue VirtualCurrencyMember(E member)
{
    return AnalyticsValue::EnumMember(EnumName(member).value_or(""));
}

// The output source named like the workshop item's kind; none, with an error line, when there is no namesake.
PlayerInfo::CurrenyOutputSource VirtualCurrencyKindOf(Customization::CustomizationItem item)
{
    // The two enums are matched by spelling alone, not by number, so renaming a member on one side
    // breaks its match without a compile error.
    const std::string_view name = EnumName(item).value_or("");
    for (const auto& [member, memberName] : EnumNames<PlayerInfo::CurrenyOutputSource>::kNames)
        if (memberName == name) return member;
    // The log is reached only if an engine exists; without one the error line is skipped and the
    // result is still none.
    if (Engine* engine = GameHost::TryEngine())
        engine->log().Error("Error Parsing Enums: PlayerInfo.CurrenyOutputSource <-> ManagerCustomization.PurchaseItem");
    return PlayerInfo::CurrenyOutputSource::none;
}
}  // namespace

void VirtualCurrencyAnalitics::OnEnable()
{
    // Removes all four handlers before adding them, so a repeated enable leaves one subscription
    // each and no event is counted twice.
    OnDisable();
    PlayerInfo::CurrencyEarned.Add(this, &VirtualCurrencyAnalitics::FireEarnVirtualCurrency);
    PlayerInfo::CurrencySpent.Add(this, &VirtualCurrencyAnalitics::FireSpendVirtualCurrency);
    CarInfo_DAO::CarReadyToUnlockChanged.Add(this, &VirtualCurrencyAnalitics::OnCarReadyToUnlockChanged);
    UIWorkshopNew::PurchaseDone.Add(this, &VirtualCurrencyAnalitics::OnWorkshopPurchaseDone);
}

void VirtualCurrencyAnalitics::OnDisable()
{
    PlayerInfo::CurrencyEarned.Remove(this, &VirtualCurrencyAnalitics::FireEarnVirtualCurrency);
    PlayerInfo::CurrencySpent.Remove(this, &VirtualCurrencyAnalitics::FireSpendVirtualCurrency);
    CarInfo_DAO::CarReadyToUnlockChanged.Remove(this, &VirtualCurrencyAnalitics::OnCarReadyToUnlockChanged);
    UIWorkshopNew::PurchaseDone.Remove(this, &VirtualCurrencyAnalitics::OnWorkshopPurchaseDone);
}

void VirtualCurrencyAnalitics::FireEarnVirtualCurrency(int amount, PlayerInfo::CurrencyInputSource source,
                                                       std::string currencyId)
{
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::earn_virtual_currency,
                                       {{"currency_input_source", VirtualCurrencyMember(source)},
                                        {"value", amount},
                                        {"virtual_currency_name", std::move(currencyId)}});
}

void VirtualCurrencyAnalitics::FireSpendVirtualCurrency(PlayerInfo::CurrencySpentArgs spent)
{
    // Binds by reference to the parameter, which is this call's own copy, so the moves below take
    // the texts from it without touching the sender's data.
    auto& [amount, output, itemID, currencyId] = spent;
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::spend_virtual_currency,
                                       {{"item_name", VirtualCurrencyMember(output)},
                                        {"item_id", std::move(itemID)},
                                        {"value", amount},
                                        {"virtual_currency_name", std::move(currencyId)}});
}

void VirtualCurrencyAnalitics::OnCarReadyToUnlockChanged(CarID carID, CarInfo_DAO::UnlockReason reason, bool ready)
{
    // The event also comes with ready false; only a car that is now ready counts as acquired.
    if (!ready) return;
    // A car has no separate item id, so a fixed text fills that field, and the unlock reason
    // serves as the acquisition method.
    FireNewItemAcquired(carID, PlayerInfo::CurrenyOutputSource::car, "ZAVRENTI_NONE",
                        std::string(EnumName(reason).value_or("")));
}

void VirtualCurrencyAnalitics::OnWorkshopPurchaseDone(Customization::PurchaseItem purchase)
{
    // A kind without a namesake does not stop the report: the event still goes out, with none as
    // its item name.
    const PlayerInfo::CurrenyOutputSource kind = VirtualCurrencyKindOf(purchase.customizationItem);
    // The id is built from the car, paint finish, item kind and item id together, not from the
    // purchase's item id alone.
    const std::string itemID = Customization::ManagerCustomization::GetAnalyticItemID(purchase.carID, purchase.paintFinish,
                                                                       purchase.customizationItem, purchase.itemID);
    // For workshop items the acquisition method is the name of the currency paid with.
    FireNewItemAcquired(purchase.carID, kind, itemID, std::string(EnumName(purchase.currencyType).value_or("")));
}

// Common end of both acquisition paths, which keeps their events alike. The car goes out as a
// plain string, while the kind is sent as an enum member.
void VirtualCurrencyAnalitics::FireNewItemAcquired(CarID carID, PlayerInfo::CurrenyOutputSource kind,
                                                   const std::string& itemID, const std::string& acquisitionMethod)
{
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::new_item_acquired,
                                       {{"car_id", std::string(EnumName(carID).value_or(""))},
                                        {"item_name", VirtualCurrencyMember(kind)},
                                        {"item_id", itemID},
                                        {"acquisition_method", acquisitionMethod}});
}
