/*
 * Sets up the game-mode screen and starts the chosen mode. ConfigureScreen decides between the
 * online and offline layouts, sizes the buttons, fills the counters and saves the game. An offline
 * choice passes through GoToOfflineMode, which turns input off, stores the mode in the scene
 * manager and asks for an ad, whose continuation calls LoadGame. The scene manager's spawn fields
 * are shared by these steps, and they decide whether the drive starts from the default point or
 * from an overridden one.
 */
#include "frontend/menu/UIGameMode.h"

#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/GameHost.h"
#include "frame/analytics/IPLocationUtil.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "frame/RemoteConfig.h"
#include "frontend/menu/MenuTexts.h"
#include "frontend/menu/UIGameModeButton.h"
#include "monetization/store/ManagerPopups.h"
#include "multiplayer/ui/UIMultiplayerAccess.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerSaveGame.h"
#include "ui/animation/UITopbar.h"
#include "ui/animation/VeilActivation.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/lighting/DayNightManagerHD.h"

namespace {
void SetWidth(const Ref<RectTransform>& button, float width)
{
    if (RectTransform* rect = button.get()) rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, width);
}

void SetShown(const Ref<RectTransform>& button, bool shown)
{
    if (RectTransform* rect = button.get()) rect->gameObject().SetActive(shown);
}

// Fills the "{0}/{1}" pattern, so 7 done of 20 reads 7/20.
void SetCount(const Ref<Text>& label, int done, int total)
{
    if (Text* text = label.get()) {
        text->SetText(MenuTexts::Format(UIGameMode::countFormat, {std::to_string(done), std::to_string(total)}));
    }
}
}  // namespace

void UIGameMode::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::top_bar_modes, UITopbar::TopLeftButtonState::BACK, true, true, false, true, false, kTitleKey,
                                topBarSequenceType);
    }
}

bool UIGameMode::IsMultiplayerOffered()
{
    RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData) return false;
    // An empty country string is passed on as no country at all, so the availability check meets a
    // single form of unknown.
    return ABTest_multiplayer::IsMultiplayerAvailable(config->inGameData->abtest_multiplayer, (IPLocationUtil::userCountry && !IPLocationUtil::userCountry->empty() ? IPLocationUtil::userCountry : std::nullopt),
                                                      GameHost::engine().log());
}

// Three buttons are visible in either layout, and the default widths add up to the same row:
// online 522 + 522 + 346 = 1390, offline 662 + 364 + 364 = 1390. Change the four values together
// to keep the row's width.
void UIGameMode::SetModeWidths(bool online)
{
    const float thick = online ? multiplayerWidthForModesThick : notMultiplayerWidthForModesThick;
    const float thin = online ? multiplayerWidthForModesThin : notMultiplayerWidthForModesThin;
    SetWidth(multiplayerMode, thick);
    SetWidth(trafficMode, thick);
    SetWidth(checkpointMode, thin);
    SetWidth(freeMode, thin);
}

void UIGameMode::ConfigureScreen(SetUpCallback callback)
{
    const bool online = IsMultiplayerOffered();
    SetShown(freeMode, !online);
    SetShown(multiplayerMode, online);
    SetModeWidths(online);
    if (ManagerCarInfo* cars = ManagerCarInfo::instance()) {
        SetCount(carCollectionCountText, cars->GetNumOfCarsUnlockeds(), cars->GetTotalNumOfFreeRoamCars());
    }
    if (ManagerChallengeData* challenges = ManagerChallengeData::instance()) {
        SetCount(challengesCountText, challenges->GetNumOfChallengesCompleted(), challenges->GetTotalNumOfChallenges());
    }
    for (const Ref<UIGameModeButton>& button : gameModeButtons) {
        // Depends on SetShown having run above: the button hidden for this layout is inactive and
        // is skipped.
        if (button && button->gameObject().activeInHierarchy()) button->Setup();
    }
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
    NavScreen::ConfigureScreen([this, callback = std::move(callback)](NavScreen* screen, const std::vector<Ref<NavTopBar>>& bars) {
        // Layouts are reset before the caller's callback, so the caller sees the screen already
        // arranged.
        ResetLayouts(nullptr);
        if (callback) callback(screen, bars);
    });
}

void UIGameMode::ConfigurePreShow(ScreenCallback callback)
{
    if (VeilActivation* veil = veilBehaviour.get()) {
        veil->SetUpFrontVeil();
        veil->AnimateFrontVeilTransparency(true, nullptr);
    }
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->ShowPopupIfNeeded(ABTest_popups::Placements::game_modes_menu);
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UIGameMode::ConfigurePreHide(ScreenCallback callback)
{
    if (VeilActivation* veil = veilBehaviour.get()) {
        // The veil is captured as a Ref because the fade may end after it is gone; it is reset
        // only once the fade out has finished.
        veil->AnimateFrontVeilTransparency(false, [veil = Ref<VeilActivation>(veil)] {
            if (veil) veil->ResetFrontVeil();
        });
    }
    for (const Ref<UIGameModeButton>& button : gameModeButtons) {
        // Uses the same active check as the set-up in ConfigureScreen, so hidden buttons are left
        // alone.
        if (button && button->gameObject().activeInHierarchy()) button->ShutDown();
    }
    if (HorizontalLayoutGroup* layout = gameModesHorizontalLayout.get()) layout->SetEnabled(false);
    NavScreen::ConfigurePreHide(std::move(callback));
}

// A second tap while the first choice waits for its ad finds input off and is ignored; input stays off until the
// scene changes.
void UIGameMode::GoToOfflineMode(GameMode mode)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (navigation && !navigation->userInputEnabled()) return;
    if (navigation) navigation->ToggleUserInput(false);
    ManagerScenes* scenes = ManagerScenes::instance();
    // A drive that starts from the garage's paint spawn point keeps its current day or night
    // state; every other start is reset to day.
    const bool fromGaragePaint = scenes && scenes->overrideSpawnPoint && scenes->spawnPoint &&
                                 scenes->spawnPoint->cameFrom == CarSpawnPointType::GaragePaint;
    if (!fromGaragePaint) DayNightManagerHD::ResetState(DayNightManagerHD::DayNightState::Day);
    GameModeEntered.Raise(mode);
    if (scenes) scenes->currentGameMode = mode;
    // Checkpoint drops any spawn override here, before the ad, so LoadGame already sees garage 0
    // and no override.
    if (mode == GameMode::Checkpoint) SetDefaultSpawnPoint();
    startAd.Show(Network_Analytic_Placement::i_in_game_start, [self = Ref<UIGameMode>(this)] {
        if (self) self->LoadGame();
    });
}

void UIGameMode::LoadGame()
{
    // The flag is never cleared here, so a second continuation call cannot load the drive again.
    if (isLoadingGame) return;
    isLoadingGame = true;
    ManagerScenes* scenes = ManagerScenes::instance();
    // Reported before the spawn fields are cleared below, so the event carries the garage ID as it
    // stood.
    ManagerAnalytics::FireStartGame(scenes && scenes->overrideSpawnPoint, scenes ? scenes->garageID : 0);
    if (scenes && !scenes->overrideSpawnPoint) SetDefaultSpawnPoint();
    PauseAllChildSequences();
    if (scenes) scenes->LoadActionPhase();
}

// Clears the three spawn fields together, so no garage ID or spawn point outlives its override.
void UIGameMode::SetDefaultSpawnPoint()
{
    ManagerScenes* scenes = ManagerScenes::instance();
    if (!scenes) return;
    scenes->garageID = 0;
    scenes->overrideSpawnPoint = false;
    scenes->spawnPoint.reset();
}

// Only announces the mode and opens the popup: currentGameMode, the spawn fields and user input
// stay as they are, and no ad is requested.
void UIGameMode::GoToMultiPlayerMode()
{
    GameModeEntered.Raise(GameMode::Multiplayer);
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ShowPopUp<UIMultiplayerAccess>();
}

void UIGameMode::BackToGame()
{
    ManagerScenes* scenes = ManagerScenes::instance();
    // None, Multiplayer or an absent scene manager all end in Traffic. The restart takes the same
    // path as a tap, including the input check and the ad.
    const GameMode mode = scenes ? scenes->currentGameMode : GameMode::None;
    if (mode == GameMode::Free) GoToFreeMode();
    else if (mode == GameMode::Checkpoint) GoToCheckpointMode();
    else GoToTrafficMode();
}
