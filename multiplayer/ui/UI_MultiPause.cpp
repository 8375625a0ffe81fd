/*
 * Sets up the pause screen's top bars and cursor and handles its two ways out. Both save the game
 * first: going back pops this screen from the navigation, while leaving ends with a disconnect of
 * the match client. No scene is loaded here.
 */
#include "multiplayer/ui/UI_MultiPause.h"

#include "frame/analytics/ManagerAnalytics.h"
#include "monetization/store/UIStore.h"
#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "playerdata/ManagerSaveGame.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/InputControllerManager.h"

namespace {
void UI_MultiPauseSave()
{
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
}
}  // namespace

void UI_MultiPause::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        // Bars of other types are skipped, because the setup call belongs to UITopbar.
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::top_bar_action_phase, UITopbar::TopLeftButtonState::SETTINGS, false,
                                false, false, true, false, kTitleKey, topBarSequenceType);
    }
}

void UI_MultiPause::ConfigurePreShow(ScreenCallback callback)
{
    // The driving HUD switches the cursor off in its own pre-show, so it is switched on again here
    // for the menu.
    if (InputControllerManager* input = InputControllerManager::instance()) input->EnableCursor(true);
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UI_MultiPause::GoToGame()
{
    UI_MultiPauseSave();
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->Back();
    ManagerAnalytics::Analytic_MainPause_GoBackToGame.Raise(kAnalyticsPlacement);
}

void UI_MultiPause::GoToMainMenu()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation || !navigation->userInputEnabled()) return;
    navigation->ToggleUserInput(false);
    UI_MultiPauseSave();
    ManagerAnalytics::Analytic_MainMenu_Access.Raise(kAnalyticsPlacement);
    // The disconnect comes last, after the save and the analytics event have been issued.
    if (ClientMultiplayEntryPoint* client = ClientMultiplayEntryPoint::instance) client->Disconnect();
}
