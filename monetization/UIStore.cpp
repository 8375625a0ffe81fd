/*
 * Handles a visit to the store screen: it reports where the visit came from and which tab was
 * asked for, and keeps the top bar in step. Showing the screen clears the car-pack warning and
 * hides the store button; hiding it brings the button back and forgets the placement.
 */
#include "monetization/UIStore.h"

#include "frame/ManagerAnalytics.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "ui/animation/UITopbar.h"

void UIStore::SetPlacement(Placement where)
{
    placement = where;
    // The field is set first, so a StoreOpened listener already reads the new placement. A value
    // without a name is reported as "undefined".
    ManagerAnalytics::FireOpenStore(EnumName(where).value_or("undefined"));
    StoreOpened.Raise();
}

// The placement is only passed on with the event and not stored. Returning the screen lets the
// caller chain further calls.
UIStore* UIStore::ScrollRepositionByTab(ShopTabTypes type, bool, Placement where)
{
    currentTab = type;
    AnalyticsNewShopTabShown.Raise(type, where);
    return this;
}

bool UIStore::GetAnyWarningEnabled() { return warningTabCarPacks; }

void UIStore::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        // The list may hold other kinds of bar, which are skipped.
        if (!topbar) continue;
        topbar->ConfigureTopBar(Placement::undefined, UITopbar::TopLeftButtonState::BACK, false, true, false, true, true,
                                kTitleKey, topBarSequenceType);
        topbar->ToggleStoreButton(true);
    }
}

void UIStore::ConfigureScreen(SetUpCallback callback)
{
    ZAV_ObscuredPrefs::SetBool(kTopbarWarningKey, true, true);
    NavScreen::ConfigureScreen(std::move(callback));
}

void UIStore::ConfigurePreShow(ScreenCallback callback)
{
    ManagerPlayerData* data = ManagerPlayerData::instance();
    if (data && data->profilePlayerInfo && data->profilePlayerInfo->playerPersistentData) {
        // The warning lives both in the player's record and in this screen's field, so both are
        // cleared; without a loaded profile only the field is.
        data->profilePlayerInfo->playerPersistentData->SetTabWarningActive(false);
    }
    warningTabCarPacks = false;
    ToggleTopbarStoreButton(false);
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UIStore::ConfigurePreHide(ScreenCallback callback)
{
    placement = Placement::undefined;
    ToggleTopbarStoreButton(true);
    NavScreen::ConfigurePreHide(std::move(callback));
}

void UIStore::ToggleTopbarStoreButton(bool active)
{
    for (const Ref<NavTopBar>& bar : topBars)
        if (auto* topbar = dynamic_cast<UITopbar*>(bar.get())) topbar->ToggleStoreButton(active);
}
