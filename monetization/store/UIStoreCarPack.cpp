/*
 * Fills one car-pack card from the remote configuration and keeps it current while the store is
 * open. Init looks up the pack by currentBundleID, hides the card or writes its contents and
 * prices, and for the pack of the day starts a countdown. It also listens for purchases, so that a
 * bought pack disappears at once. Disabling the card stops the countdown, while the purchase
 * subscription lasts until the card is destroyed.
 */
#include "monetization/store/UIStoreCarPack.h"

#include "frame/Conversor.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "frame/remote_config/RemoteData.h"
#include "frontend/garage/CarPackOwnership.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "playerdata/ManagerBundlesData.h"
#include "monetization/store/UIBundleScreen.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UIUtils.h"

using DAREdovu::Utils::Conversor;

namespace {
void UIStoreCarPackSetText(const Ref<Text>& label, std::string text)
{
    if (Text* present = label.get()) present->SetText(std::move(text));
}

std::string UIStoreCarPackFormat(const char* key, int value)
{
    return FormatComposite(CultureInfo::Invariant(), ZUNO::UI::UIUtils::LocalizedText(key), FormatArg(value));
}
}  // namespace

void UIStoreCarPack::Init()
{
    const RemoteConfig* config = RemoteConfig::instance();
    currentCarBundle = config && config->inGameData ? config->inGameData->abtest_car_bundles.GetCarBundle(currentBundleID)
                                                    : CarBundle{};
    ManagerBundlesData* bundles = ManagerBundlesData::instance();
    // Decided before the price and time-limited steps, which both depend on it.
    isPackOfDay = bundles && currentBundleID == bundles->GetTLOPack();
    // A pack the configuration does not hold has nothing to sell: its card hides as an owned one does.
    if (currentCarBundle.bundleID() == BundleID::bundle_none || CarPackOwnership::FullyHad(currentCarBundle)) {
        // Returns before any label is written, and deactivating the card also ends a running
        // countdown through OnDisable.
        gameObject().SetActive(false);
        return;
    }
    ShowContents();
    ShowPrices();
    ShowTimeLimited();
    // Init runs on each show, so the old subscription goes first; otherwise one purchase would be
    // handled several times.
    ManagerBundlesData::OnBundlePurchased.Remove(this, &UIStoreCarPack::OnBundlePurchased);
    ManagerBundlesData::OnBundlePurchased.Add(this, &UIStoreCarPack::OnBundlePurchased);
}

void UIStoreCarPack::ShowContents()
{
    UIStoreCarPackSetText(lbCarsIncluded, UIStoreCarPackFormat(kCarsKey, ManagerBundlesData::GetCarsCountInBundle(currentCarBundle)));
    UIStoreCarPackSetText(lbSkinsIncluded, UIStoreCarPackFormat(kSkinsKey, ManagerBundlesData::GetSkinsCountInBundle(currentCarBundle)));
}

// Only a real-money price takes the limited offer into account. With a standard discount of 20 and
// a limited one of 40, the pack of the day shows 40 if it is sold as iap but 20 if sold for
// currency.
void UIStoreCarPack::ShowPrices()
{
    const CarBundle& pack = currentCarBundle;
    switch (pack.priceType()) {
    case BundlePriceType::currency:
        UIStoreCarPackSetText(lbPrize, Conversor::GetNumericFormat(pack.standardDiscountedPrice));
        UIStoreCarPackSetText(lbOldPrize, kOldPricePrefix + Conversor::GetNumericFormat(pack.basePrice));
        UIStoreCarPackSetText(lbDisscount, UIStoreCarPackFormat(kDiscountKey, pack.standardDiscountPercentage));
        return;
    case BundlePriceType::iap:
        UIStoreCarPackSetText(lbPrize, pack.GetFormattedIAPPrice(true, isPackOfDay));
        UIStoreCarPackSetText(lbOldPrize, pack.GetFormattedIAPPrice(false, false));
        UIStoreCarPackSetText(lbDisscount, UIStoreCarPackFormat(kDiscountKey, isPackOfDay ? pack.limitedDiscountPercentage
                                                                                         : pack.standardDiscountPercentage));
        return;
    // The price labels keep their earlier text.
    default: engine().log().Error("Error: unsupported bundle price type");
    }
}

void UIStoreCarPack::ShowTimeLimited()
{
    for (const Ref<GameObject>& item : timeLimitedItems) {
        // Set in both directions, so a card that was yesterday's pack of the day loses these items
        // at the next Init.
        if (GameObject* present = item.get()) present->SetActive(isPackOfDay);
    }
    if (!isPackOfDay) return;
    // A repeated Init would otherwise leave two countdowns writing to the same label.
    StopAllRoutines();
    StartRoutine(Countdown());
    UIStoreCarPackSetText(lbOffer, UIStoreCarPackFormat(kDiscountKey, currentCarBundle.limitedDiscountPercentage));
}

// At once, then every second of real time, until the card is disabled or set up again.
Routine UIStoreCarPack::Countdown()
{
    for (;;) {
        // When the remaining time is not known the label keeps its last text, and the loop tries
        // again a second later.
        if (const std::optional<TimeSpan> left = TimeManager::TimeLeftToday())
            UIStoreCarPackSetText(lbTimmer, ZUNO::UI::UIUtils::LocalizedText(kEndsInKey) + TimeManager::GetFormattedCountdownTime(*left, true));
        // Real time keeps the countdown moving while the game is paused, as UIStore does with a
        // drive.
        co_await WaitForSecondsRealtime{1.0f};
    }
}

// The popup gets the pack's id and not this card's CarBundle copy. Without navigation or a popup
// the tap does nothing.
void UIStoreCarPack::OpenPopup()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    UIBundleScreen* popup = navigation ? navigation->ShowPopUp<UIBundleScreen>() : nullptr;
    if (popup) popup->SetCurrentBundle(currentBundleID);
}

// The event is shared by the cards, so each compares the id with its own and ignores failed
// purchases.
void UIStoreCarPack::OnBundlePurchased(bool success, BundleID id)
{
    if (!success || id != currentBundleID) return;
    gameObject().SetActive(false);
    Transform* row = transform().parent();
    RectTransform* rowRect = row ? row->gameObject().GetComponent<RectTransform>() : nullptr;
    // The card must already be inactive here, so that the row is laid out without it and the gap
    // closes at once.
    if (rowRect) LayoutUtility::ForceRebuildLayoutImmediate(*rowRect);
}

// The next Init starts the countdown again if the card still sells the pack of the day.
void UIStoreCarPack::OnDisable()
{
    StopAllRoutines();
}

void UIStoreCarPack::OnDestroy()
{
    // The event is static and outlives the card, so a handler left in it would point to a
    // destroyed object.
    ManagerBundlesData::OnBundlePurchased.Remove(this, &UIStoreCarPack::OnBundlePurchased);
}
