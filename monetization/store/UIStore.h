// The store screen: a horizontal scroll of content blocks under a row of tabs. A tab jumps the scroll to its
// block (its separator), and the scroll selects the tab whose threshold it has passed, so the selected tab
// follows the block under the view. It records the entry point of a visit and reports it, hides the top bar's
// store button while it shows, and writes the "topbar_warning_key" flag that tells the top bar the store has been
// seen. The blocks are initialised and animated on every show and closed on every hide.
#pragma once

#include <string>
#include <vector>

#include "monetization/store/InAppsManager.h"
#include "reporting/analytics/StoreAnalytics.h"
#include "platform/enum_names.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/rect_transform.h"
#include "platform/run_wide_state.h"
#include "platform/tween_handle.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/NavScreen.h"

class ShopContentBlock;
class ShopTab;
class VeilActivation;

class UIStore : public NavScreen {
public:
    enum class Placement {
        undefined = 0,
        hud_action_phase = 1,
        top_bar_action_phase = 2,
        top_bar_main = 3,
        top_bar_modes = 4,
        top_bar_garage = 5,
        top_bar_personalization = 6,
        top_bar_personalization_tutorial = 7,
        top_bar_photo_mode = 8,
        main_menu_reward = 9,
        garage_videoToken = 10,
        bundle_garage = 11,
        bundle_menuSlider = 12,
        store_tabs = 13
    };
    enum class ShopTabTypes { rud_avezuze_zida = 0, offer_packs = 1, get_hardCurrency = 2, get_gold = 3, free = 4 };

    static constexpr const char* kTopbarWarningKey = "topbar_warning_key";
    static constexpr const char* kTitleKey = "str_store";
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kJumpHoldSeconds = 1.5f;
    static constexpr int kTabScrollFrames = 3;

    static inline Event<> StoreOpened;
    static inline Event<ShopTabTypes, Placement> AnalyticsNewShopTabShown;
    // A real-money product was tapped: its analytics id and where the purchase started.
    static inline Event<StoreAnalytics::IAP_IDs, InAppsManager::Placements_Purchase> AnalyticsIapClicked;
    // A soft-currency card waits for its second tap: every other card leaves that state.
    static inline Event<const Component*> OnButtonConfirmationPressed;
    static void ResetForNewRun()
    {
        OnButtonConfirmationPressed.Clear();
        StoreOpened.Clear();
        AnalyticsNewShopTabShown.Clear();
        AnalyticsIapClicked.Clear();
    }
    TORVANE_RUN_WIDE_STATE(UIStore);

    // Records where the visit came from, reports it ("iap_shop_access") and raises StoreOpened.
    void SetPlacement(Placement where);
    // Scrolls to the first tab of the type three frames from now (the layout is built by then) and reports the tab.
    UIStore* ScrollRepositionByTab(ShopTabTypes type, bool inmediate, Placement where);
    // The store-tab badge: whether the car-pack offer of the day differs from the one last flagged (asking
    // flags it).
    bool GetAnyWarningEnabled();
    void EnableWarningFlags(ShopTabTypes tabType, bool enabled);
    // A tab was selected: tint the veil, and unless the scroll itself caused it, jump to the tab's separator.
    void TriggerScrollReposition(ShopTab* tab, bool immediate);
    // The scroll moved (x = 0..1): select the tab whose threshold it passed, without moving the scroll.
    void ShopScrollMoved(Vector2 normalizedPosition);
    void RecalculateMaxScrollPosition();
    void UpdateTabs();

    std::vector<Ref<ShopTab>> shopTabs;
    std::vector<Ref<RectTransform>> scrollSeparators;
    Ref<ScrollRect> shopScroll;
    Ref<RectTransform> contentRect;
    std::vector<Ref<ShopContentBlock>> contentBlocks;
    Ref<VeilActivation> whiteVeilBehaviour;
    Placement placement = Placement::undefined;
    ShopTabTypes currentTab = ShopTabTypes::offer_packs;
    bool warningTabCarPacks = false;
    int oldIndex = 0;
    int index = 0;
    bool bypassReposition = false;
    bool animatingReposition = false;
    float maxScrollPosition = 0.0f;

    bool CanCloseScreen() override { return true; }
    void ConfigureTopBars() override;
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePostShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;

protected:
    void Start() override;

private:
    void Init();
    void ToggleTopbarStoreButton(bool active);
    void TintVeil(ShopTabTypes type);
    void SelectWithoutScrolling(int tabIndex);
    Routine TabScroll(ShopTabTypes type, bool immediate);
    Routine NoInternetNextFrame();

    RoutineHandle tabScroll;
    Tween jump;
};

template <>
struct EnumNames<UIStore::Placement> {
    using P = UIStore::Placement;
    static constexpr std::pair<P, std::string_view> kNames[] = {
        {P::undefined, "undefined"},
        {P::hud_action_phase, "hud_action_phase"},
        {P::top_bar_action_phase, "top_bar_action_phase"},
        {P::top_bar_main, "top_bar_main"},
        {P::top_bar_modes, "top_bar_modes"},
        {P::top_bar_garage, "top_bar_garage"},
        {P::top_bar_personalization, "top_bar_personalization"},
        {P::top_bar_personalization_tutorial, "top_bar_personalization_tutorial"},
        {P::top_bar_photo_mode, "top_bar_photo_mode"},
        {P::main_menu_reward, "main_menu_reward"},
        {P::garage_videoToken, "garage_videoToken"},
        {P::bundle_garage, "bundle_garage"},
        {P::bundle_menuSlider, "bundle_menuSlider"},
        {P::store_tabs, "store_tabs"},
    };
};

template <>
struct EnumNames<UIStore::ShopTabTypes> {
    using T = UIStore::ShopTabTypes;
    static constexpr std::pair<T, std::string_view> kNames[] = {
        {T::rud_avezuze_zida, "rud_avezuze_zida"},
        {T::offer_packs, "offer_packs"},
        {T::get_hardCurrency, "get_hardCurrency"},
        {T::get_gold, "get_gold"},
        {T::free, "free"},
    };
};
