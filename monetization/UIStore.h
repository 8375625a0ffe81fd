// The store screen, as far as the top bar and the driving HUD reach it: the entry point of a visit and its
// analytics, the tab a visit opens at, the store button of the top bar hidden while the store shows, and the
// "topbar_warning_key" flag that tells the top bar the store has been seen. The store's blocks, cards, tab row
// and scroll come with the store work; until then a tab request only reports the tab.
#pragma once

#include <string>

#include "platform/enum_names.h"
#include "platform/event.h"
#include "ui/navigation/NavScreen.h"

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

    static inline Event<> StoreOpened;
    static inline Event<ShopTabTypes, Placement> AnalyticsNewShopTabShown;

    // Records where the visit came from, reports it ("iap_shop_access") and raises StoreOpened.
    void SetPlacement(Placement where);
    UIStore* ScrollRepositionByTab(ShopTabTypes type, bool inmediate, Placement where);
    // The store-tab badge: whether the car-pack offer differs from the one last seen. Without car packs in the
    // store there is no offer to differ, so it stays false.
    bool GetAnyWarningEnabled();

    Placement placement = Placement::undefined;
    ShopTabTypes currentTab = ShopTabTypes::offer_packs;
    bool warningTabCarPacks = false;

    bool CanCloseScreen() override { return true; }
    void ConfigureTopBars() override;
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;

private:
    void ToggleTopbarStoreButton(bool active);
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
