/*
 * Fills the pack offer from the remote pack list and moves between packs. A change of pack goes
 * through SetCurrentBundle, which stores the id and runs SetVisuals; that looks the pack up again,
 * finds its index in the list and refreshes prices, pictures, buy button and countdown. The paging
 * searches start from that index, so it must match the pack shown. Without remote data the pack is
 * a default one and no pack counts as eligible.
 */
#include "monetization/store/UIBundleScreen.h"

#include "frame/Conversor.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeManager.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/store/UIBundleBuyButton.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "playerdata/ManagerBundlesData.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UIUtils.h"

using DAREdovu::Utils::Conversor;

namespace {
// Points into the remote data instead of copying it, so callers use it within one call and do not
// store it. Null while the config or its game data is absent.
const std::vector<CarBundle>* UIBundleScreenPacks()
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData ? &config->inGameData->abtest_car_bundles.car_bundles : nullptr;
}

// Still for sale here: neither had as a whole nor with its first item had.
bool UIBundleScreenEligible(const CarBundle& pack) { return !pack.GetBundleOwned() && !pack.IsAnyItemOwnedInBundle(); }

// An unset label is skipped, so a layout may leave labels out.
void UIBundleScreenText(const Ref<Text>& label, std::string text)
{
    if (Text* present = label.get()) present->SetText(std::move(text));
}

void UIBundleScreenShow(const Ref<Text>& label, bool shown)
{
    if (Text* present = label.get()) present->gameObject().SetActive(shown);
}

BundleID UIBundleScreenPackOfTheDay()
{
    ManagerBundlesData* bundles = ManagerBundlesData::instance();
    return bundles ? bundles->GetTLOPack() : BundleID::bundle_none;
}
}  // namespace

// Without a swap animation the new pack is filled in at once.
void UIBundleScreen::SetCurrentBundle(BundleID id)
{
    // The limited-offer container is switched here and not in SetVisuals, so calling SetVisuals
    // alone leaves it as it was.
    if (GameObject* limited = containerTLO.get()) limited->SetActive(id == UIBundleScreenPackOfTheDay());
    currentBundleID = id;
    SetVisuals();
}

void UIBundleScreen::SetVisuals()
{
    const RemoteConfig* config = RemoteConfig::instance();
    currentCarBundle = config && config->inGameData ? config->inGameData->abtest_car_bundles.GetCarBundle(currentBundleID)
                                                    : CarBundle{};
    // Stays 0 when the id is not in the list, so paging then starts from the first pack. The loop
    // does not stop at a match: if an id were listed twice, the later place would count.
    currentBundleIndex = 0;
    if (const std::vector<CarBundle>* packs = UIBundleScreenPacks()) {
        for (std::size_t k = 0; k < packs->size(); ++k) {
            if ((*packs)[k].bundleID() == currentBundleID) currentBundleIndex = static_cast<int>(k);
        }
    }
    const bool packOfDay = currentCarBundle.bundleID() == UIBundleScreenPackOfTheDay();
    // Leaves before the buttons, the prices and the countdown are touched, so the popup keeps its
    // earlier contents while it goes.
    if (currentCarBundle.GetBundleOwned()) {
        if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->Back();
        return;
    }
    // Two eligible packs guarantee that Search finds one besides the pack shown. With fewer it can
    // come back with an empty pack, so the arrows are hidden.
    const bool paging = GetEligibleBundles() >= 2;
    if (Button* left = btnLeft.get()) left->gameObject().SetActive(paging);
    if (Button* right = btnRight.get()) right->gameObject().SetActive(paging);
    for (std::size_t i = 0; i < lbPackTitles.size(); ++i) {
        if (GameObject* title = lbPackTitles[i].get()) title->SetActive(static_cast<int>(currentBundleID) == static_cast<int>(i) + 1);
    }
    // SetVisuals runs again at each paging step; without the stop, each step would leave one more
    // countdown loop writing to the same label.
    StopAllRoutines();
    StartRoutine(Countdown());
    UIBundleScreenText(lbOfferDiscount, FormatComposite(CultureInfo::Invariant(), ZUNO::UI::UIUtils::LocalizedText(kDiscountKey),
                                                        FormatArg(currentCarBundle.limitedDiscountPercentage)));
    ShowPrices(packOfDay);
    ShowPictures();
    // The button keeps its own copy of the pack, so it has to be told at each change or it would
    // buy the one shown before.
    if (UIBundleBuyButton* buy = btnBuy.get()) buy->UpdateInfo(currentCarBundle, packOfDay);
    // Comes last, since the new texts and the labels switched on or off change the sizes;
    // otherwise the old layout would stay until the next layout pass.
    if (RectTransform* rect = offerRect.get()) LayoutUtility::ForceRebuildLayoutImmediate(*rect);
}

// Each price type has an old-price label of its own, so showing one means hiding the other, while
// the offer label is shared. A currency price carries its icon as a sprite tag in front of the
// number. An unsupported type is logged and leaves the labels as they were.
void UIBundleScreen::ShowPrices(bool packOfDay)
{
    const CarBundle& pack = currentCarBundle;
    switch (pack.priceType()) {
    case BundlePriceType::currency:
        UIBundleScreenShow(lbPackOldValue_iap, false);
        UIBundleScreenShow(lbPackOldValue_currency, true);
        UIBundleScreenText(lbPackOldValue_currency, "<sprite=\"SpriteAtlas2\" index=3>" + Conversor::GetNumericFormat(pack.basePrice));
        UIBundleScreenText(lbPackOfferValue, "<sprite=\"SpriteAtlas2\" index=3 color=#041119>" +
                                                 Conversor::GetNumericFormat(pack.standardDiscountedPrice));
        return;
    case BundlePriceType::iap:
        UIBundleScreenShow(lbPackOldValue_currency, false);
        UIBundleScreenShow(lbPackOldValue_iap, true);
        UIBundleScreenText(lbPackOldValue_iap, pack.GetFormattedIAPPrice(false, false));
        UIBundleScreenText(lbPackOfferValue, pack.GetFormattedIAPPrice(true, packOfDay));
        return;
    default: engine().log().Error("Error: unsupported bundle price type");
    }
}

void UIBundleScreen::ShowPictures()
{
    const ManagerBundlesData* bundles = ManagerBundlesData::instance();
    const ManagerBundlesData::BundleSprite* row = bundles ? bundles->SpritesOf(currentCarBundle.bundleID()) : nullptr;
    // A pack without a row of sprites keeps the pictures already shown.
    if (!row) return;
    if (Image* picture = carPackImage.get()) picture->SetSprite(row->sprite);
    if (Image* background = bgPackImage.get()) background->SetSprite(row->bgSprite);
}

// At once, then every second of real time: the time left until local midnight, when the pack of the day changes.
Routine UIBundleScreen::Countdown()
{
    // The loop has no end of its own: it runs until StopAllRoutines, called by the next SetVisuals
    // or when the popup starts to hide. The wait is in real time, so a paused game does not freeze
    // the countdown. When no time is available the label keeps its last text and the next second
    // tries again.
    for (;;) {
        if (const std::optional<TimeSpan> left = TimeManager::TimeLeftToday())
            UIBundleScreenText(lbOfferTimmer, ZUNO::UI::UIUtils::LocalizedText(kEndsInKey) + TimeManager::GetFormattedCountdownTime(*left, true));
        co_await WaitForSecondsRealtime{1.0f};
    }
}

// The pack list is searched cyclically from the current pack, each other pack visited once.
CarBundle UIBundleScreen::Search(int step) const
{
    const std::vector<CarBundle>* packs = UIBundleScreenPacks();
    if (!packs || packs->empty()) return {};
    const int count = static_cast<int>(packs->size());
    for (int k = 1; k < count; ++k) {
        // The remainder of a negative number is negative in C++, so count is added and the
        // remainder taken again. With 4 packs, index 0 and step -1, k = 1 gives -1, then 3; k = 2
        // and 3 give 2 and 1. k stops before count, so the current pack is never returned, and an
        // empty pack means that no other is eligible.
        const int at = ((currentBundleIndex + step * k) % count + count) % count;
        if (UIBundleScreenEligible((*packs)[static_cast<std::size_t>(at)])) return (*packs)[static_cast<std::size_t>(at)];
    }
    return {};
}

CarBundle UIBundleScreen::GetNextBundle() const { return Search(1); }
CarBundle UIBundleScreen::GetPreviousBundle() const { return Search(-1); }

void UIBundleScreen::SelectNextBundle() { SetCurrentBundle(GetNextBundle().bundleID()); }
void UIBundleScreen::SelectPreviousBundle() { SetCurrentBundle(GetPreviousBundle().bundleID()); }

int UIBundleScreen::GetEligibleBundles() const
{
    const std::vector<CarBundle>* packs = UIBundleScreenPacks();
    if (!packs) return 0;
    int eligible = 0;
    for (const CarBundle& pack : *packs) eligible += UIBundleScreenEligible(pack) ? 1 : 0;
    return eligible;
}

bool UIBundleScreen::IsAnyItemOwnedInBundle(BundleID id)
{
    // Also false while the remote data is absent, so false alone does not prove that nothing in
    // the pack is owned.
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData && config->inGameData->abtest_car_bundles.GetCarBundle(id).IsAnyItemOwnedInBundle();
}

void UIBundleScreen::ConfigurePreHide(PopUpCallback callback)
{
    // Ends the countdown before the hiding starts, so it no longer writes to the labels of a popup
    // that is going.
    StopAllRoutines();
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->RestartChrono();
    NavPopUp::ConfigurePreHide(std::move(callback));
}
