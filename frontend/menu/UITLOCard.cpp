/*
 * Resolves the day's pack in two steps, an id from the bundles manager and then its configuration
 * entry, and draws the card from the result. UpdateCardState does the drawing and runs each time
 * the main menu is shown; it also stores the id that ClickAction checks later. The countdown
 * routine starts there and ends when the card is disabled, so a re-enabled card counts again only
 * after the next UpdateCardState.
 */
#include "frontend/menu/UITLOCard.h"

#include "frame/Conversor.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "frame/remote_config/RemoteData.h"
#include "frontend/garage/CarPackOwnership.h"
#include "frontend/menu/UIEconomyScroll.h"
#include "frontend/menu/UIMainMenu.h"
#include "monetization/store/UIStore.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "playerdata/CarBundle.h"
#include "playerdata/ManagerBundlesData.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UIUtils.h"

using DAREdovu::Utils::Conversor;

namespace {
BundleID PackOfTheDay()
{
    ManagerBundlesData* bundles = ManagerBundlesData::instance();
    return bundles ? bundles->GetTLOPack() : BundleID::bundle_none;
}

// The configuration's pack of that id; an empty pack when the configuration has none.
CarBundle ConfiguredPack(BundleID id)
{
    const RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData || id == BundleID::bundle_none) return {};
    return config->inGameData->abtest_car_bundles.GetCarBundle(id);
}

void SetText(const Ref<Text>& label, std::string text)
{
    if (Text* present = label.get()) present->SetText(std::move(text));
}
}  // namespace

// A day without a configured pack shows no card.
bool UITLOCard::IsActive()
{
    // Both a missing id and an id absent from the configuration arrive here as bundle_none.
    const CarBundle pack = ConfiguredPack(PackOfTheDay());
    return pack.bundleID() != BundleID::bundle_none && !CarPackOwnership::FullyHad(pack);
}

void UITLOCard::UpdateCardState()
{
    currentBundleID = PackOfTheDay();
    const CarBundle pack = ConfiguredPack(currentBundleID);
    // UpdateCardState can run many times while the card is enabled, so the running countdown is
    // stopped first; otherwise each call would add another loop writing the same label.
    StopAllRoutines();
    StartRoutine(Countdown());
    const std::string discount = ZUNO::UI::UIUtils::LocalizedText(kDiscountKey);
    SetText(lbDiscount, FormatComposite(CultureInfo::Invariant(), discount, FormatArg(std::to_string(pack.limitedDiscountPercentage))));
    ShowPrices(pack);
    ShowPictures(pack.bundleID());
}

void UITLOCard::ShowPrices(const CarBundle& pack)
{
    // Currency prices are numbers put behind a sprite tag, while store prices come ready formatted
    // from the pack.
    switch (pack.priceType()) {
        case BundlePriceType::currency:
            SetText(lbOldValue, kSoftOldPriceFormat + Conversor::GetNumericFormat(pack.basePrice));
            SetText(lbValue, kSoftPriceFormat + Conversor::GetNumericFormat(pack.standardDiscountedPrice));
            return;
        case BundlePriceType::iap:
            SetText(lbOldValue, pack.GetFormattedIAPPrice(false, false));
            // The second flag is true only while the pack being drawn is still today's, which is
            // asked again here rather than taken from currentBundleID.
            SetText(lbValue, pack.GetFormattedIAPPrice(true, pack.bundleID() == PackOfTheDay()));
            return;
        default: engine().log().Error("Error: unsupported bundle price type");
    }
}

void UITLOCard::ShowPictures(BundleID id)
{
    const ManagerBundlesData* bundles = ManagerBundlesData::instance();
    const ManagerBundlesData::BundleSprite* entry = bundles ? bundles->SpritesOf(id) : nullptr;
    // A pack without a picture entry leaves both images unchanged.
    if (!entry) return;
    if (Image* cars = carsImage.get()) cars->SetSprite(entry->sprite);
    if (Image* background = bgImage.get()) background->SetSprite(entry->bgSprite);
}

// At once, then every second of real time.
Routine UITLOCard::Countdown()
{
    for (;;) {
        // While the time left is unknown the label keeps its text and the loop goes on, so the
        // countdown appears once the time is available.
        if (const std::optional<TimeSpan> left = TimeManager::TimeLeftToday())
            SetText(lbTimer, ZUNO::UI::UIUtils::LocalizedText(kEndsInKey) + TimeManager::GetFormattedCountdownTime(*left, true));
        co_await WaitForSecondsRealtime{1.0f};
    }
}

void UITLOCard::ClickAction()
{
    // The id is still bundle_none until UpdateCardState has found a pack, and such a tap neither
    // opens the store nor reports a click.
    if (currentBundleID == BundleID::bundle_none) {
        engine().log().Error("Bundle not configured");
        return;
    }
    UINavigationManager* navigation = UINavigationManager::instance();
    UIStore* store = navigation ? navigation->ShowScreen<UIStore>() : nullptr;
    if (store) {
        store->ScrollRepositionByTab(UIStore::ShopTabTypes::offer_packs, false, UIStore::Placement::bundle_menuSlider);
        store->SetPlacement(UIStore::Placement::bundle_menuSlider);
    }
    ManagerAnalytics::FireMenuScrollClicked(UIEconomyScroll::ScrollTypeName(UIEconomyScroll::scrollType::bundle));
}

void UITLOCard::OnScreenShowed(NavScreen* screen)
{
    if (dynamic_cast<UIMainMenu*>(screen)) UpdateCardState();
}

void UITLOCard::OnEnable()
{
    UIEconomyScrollElement::OnEnable();
    UINavigationManager::ScreenShowed.Add(this, &UITLOCard::OnScreenShowed);
}

void UITLOCard::OnDisable()
{
    UIEconomyScrollElement::OnDisable();
    UINavigationManager::ScreenShowed.Remove(this, &UITLOCard::OnScreenShowed);
    StopAllRoutines();
}
