/*
 * Takes the home screen through the navigation stages: ConfigureScreen fills the cards and the
 * carousel, ConfigurePreShow asks for the promotional popup, ConfigurePostShow forces daylight,
 * and ConfigurePreHide switches the carousel and the menu slider off again. Each stage passes its
 * callback on to NavScreen. Work that has to wait for the remote configuration or the loading
 * overlay hangs on an event, with a Remove before the Add so that repeated showings leave one
 * subscription.
 */
#include "frontend/menu/UIMainMenu.h"

#include "frame/GameHost.h"
#include "frame/LV_LoadingManager.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/RemoteConfig.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/menu/UIDriveCard.h"
#include "frontend/menu/UIEconomyScroll.h"
#include "frontend/menu/UIGameMode.h"
#include "frontend/menu/UIGarageCard.h"
#include "monetization/store/ManagerPopups.h"
#include "platform/engine.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UIGenericPopup.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/InputControllerManager.h"
#include "world/lighting/LightMapGlobalSwitcher.h"

void UIMainMenu::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        // An empty reference or a bar of another type gives null from the cast and is passed over.
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::top_bar_main, UITopbar::TopLeftButtonState::SETTINGS, true, true,
                                false, true, false, kTitleKey, topBarSequenceType);
    }
}

void UIMainMenu::ConfigureScreen(SetUpCallback callback)
{
    if (UIGarageCard* card = garageCard.get()) card->Setup();
    if (UIDriveCard* card = driveCard.get()) card->Setup();
    UpdateMainMenuVideoItem.Raise();
    if (UIEconomyScroll* scroll = economyScroll.get()) scroll->SetEnabled(true);
    RemoteConfig* config = RemoteConfig::instance();
    // With the configuration already read, the carousel is rebuilt at once; otherwise the rebuild
    // waits for the event.
    if (config && config->isRemoteConfigReaded) {
        RebuildCarousel();
    } else {
        RemoteConfig::RemoteConfigReaded.Remove(this, &UIMainMenu::RebuildCarousel);
        RemoteConfig::RemoteConfigReaded.Add(this, &UIMainMenu::RebuildCarousel);
    }
    if (GarageCamera* camera = engine().FindObjectOfType<GarageCamera>()) {
        camera->TweenTo(GarageCamera::Placement::Main, Vector3{}, nullptr);
    }
    NavScreen::ConfigureScreen(std::move(callback));
}

// Does not unsubscribe itself, so a further read of the configuration resets the carousel again
// until ConfigurePreHide or OnDisable ends the subscription.
void UIMainMenu::RebuildCarousel()
{
    if (UIEconomyScroll* scroll = economyScroll.get()) scroll->Reset();
}

// The promotional popup waits until the loading overlay has gone, so it is never asked for behind it.
void UIMainMenu::ConfigurePreShow(ScreenCallback callback)
{
    using State = LV_LoadingManager::LoadingState;
    const State loading = LV_LoadingManager::loadingState;
    // An overlay in the disabling state is still on its way out, so it counts as loading here.
    if (loading == State::enabled || loading == State::disabling) {
        LV_LoadingManager::OnLoadingDisabled.Remove(this, &UIMainMenu::ShowPopupDelayed);
        LV_LoadingManager::OnLoadingDisabled.Add(this, &UIMainMenu::ShowPopupDelayed);
    } else if (ManagerPopups* popups = ManagerPopups::instance()) {
        popups->ShowPopupIfNeeded(ABTest_popups::Placements::main_menu);
    }
    if (InputControllerManager* pads = InputControllerManager::instance()) pads->enableMenuSlider = true;
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UIMainMenu::ShowPopupDelayed()
{
    // One wait gives one request: a later loading overlay does not ask for the popup unless
    // ConfigurePreShow subscribes again.
    LV_LoadingManager::OnLoadingDisabled.Remove(this, &UIMainMenu::ShowPopupDelayed);
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->ShowPopupIfNeeded(ABTest_popups::Placements::main_menu);
}

void UIMainMenu::ConfigurePostShow(ScreenCallback callback)
{
    // The base class goes first in this stage, whereas the other stages finish their own work
    // before handing the callback on.
    NavScreen::ConfigurePostShow(std::move(callback));
    if (LightMapGlobalSwitcher* switcher = LightMapGlobalSwitcher::instance()) switcher->ForceDay();
    ManagerAnalytics::FireStartAppDataCollect();
}

void UIMainMenu::ConfigurePreHide(ScreenCallback callback)
{
    RemoteConfig::RemoteConfigReaded.Remove(this, &UIMainMenu::RebuildCarousel);
    if (UIEconomyScroll* scroll = economyScroll.get()) scroll->SetEnabled(false);
    if (InputControllerManager* pads = InputControllerManager::instance()) pads->enableMenuSlider = false;
    NavScreen::ConfigurePreHide(std::move(callback));
}

void UIMainMenu::OnDisable()
{
    // Repeats the removal of ConfigurePreHide for a disable that comes without a hide.
    RemoteConfig::RemoteConfigReaded.Remove(this, &UIMainMenu::RebuildCarousel);
    LV_LoadingManager::OnLoadingDisabled.Remove(this, &UIMainMenu::ShowPopupDelayed);
    NavScreen::OnDisable();
}

// The quit question: Cancel only closes it (the popup's own close is the step back), Accept quits; the engine
// writes a waiting save before the process ends.
void UIMainMenu::NoScreensToShowOnBack()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    // Fetched without being shown, so that it can be set up in full before ShowPopUp. The popup is
    // a generic one, hence even the null handlers are written, lest those of an earlier question
    // remain.
    UIGenericPopup* popup = navigation ? navigation->GetPopUp<UIGenericPopup>() : nullptr;
    if (!popup) return;
    popup->contentTextKey = kExitQuestionKey;
    popup->alreadyTranslated = false;
    popup->uniqueOption = false;
    popup->showCloseButton = false;
    // Cancel takes the good slot and Accept the bad one, so the handler that quits belongs to
    // onClickBadOption.
    popup->goodOption = UIGenericPopup::GenericOptions::CANCEL;
    popup->badOption = UIGenericPopup::GenericOptions::ACCEPT;
    popup->onClickGoodOption = nullptr;
    popup->onClickBadOption = [] {
        if (Engine* running = GameHost::TryEngine()) running->Quit(0);
    };
    popup->onClickClose = nullptr;
    navigation->ShowPopUp(popup);
}

void UIMainMenu::GoToGarage()
{
    // The continuation can run after this screen has gone, so it holds a Ref and tests it instead
    // of relying on a raw pointer.
    garageAd.Show(Network_Analytic_Placement::i_garage, [self = Ref<UIMainMenu>(this)] {
        if (self) self->GoToGarageCallback();
    });
}

// Reached through the ad continuation, so the access is reported when the way to the garage goes
// on, not at the tap.
void UIMainMenu::GoToGarageCallback()
{
    ManagerAnalytics::FireGarageAccess("main_menu");
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen(kGarageScreen);
}

void UIMainMenu::GoToGameModes()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowScreen<UIGameMode>();
}
