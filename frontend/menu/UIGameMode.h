// The game-mode screen: Free, Checkpoint or Traffic, or online play in Free's place when the remote
// configuration offers it. Choosing an offline mode records the mode and the spawn decision, asks for an
// interstitial at "i_in_game_start" and loads the drive once, whichever ad callback comes first; online play opens
// the multiplayer access popup. Each mode button may be locked by a remote distance.
#pragma once

#include <vector>

#include "frame/GameMode.h"
#include "monetization/ads/AdContinuation.h"
#include "platform/event.h"
#include "ui/navigation/NavScreen.h"

class HorizontalLayoutGroup;
class RectTransform;
class Text;
class UIGameModeButton;
class VeilActivation;

class UIGameMode : public NavScreen {
public:
    static constexpr const char* kTitleKey = "str_game_modes";
    static constexpr const char* countFormat = "{0}/{1}";

    static inline Event<GameMode> GameModeEntered;

    void ConfigureTopBars() override;
    void GoToFreeMode() { GoToOfflineMode(GameMode::Free); }
    void GoToCheckpointMode() { GoToOfflineMode(GameMode::Checkpoint); }
    void GoToTrafficMode() { GoToOfflineMode(GameMode::Traffic); }
    void GoToMultiPlayerMode();
    // Restarts the scene manager's current mode: Free, Checkpoint, else Traffic.
    void BackToGame();
    static void SetDefaultSpawnPoint();
    // Online play is offered by the remote configuration in the player's country.
    static bool IsMultiplayerOffered();

    Ref<Text> carCollectionCountText;
    Ref<Text> challengesCountText;
    Ref<RectTransform> freeMode;
    Ref<RectTransform> multiplayerMode;
    Ref<RectTransform> checkpointMode;
    Ref<RectTransform> trafficMode;
    Ref<VeilActivation> veilBehaviour;
    std::vector<Ref<UIGameModeButton>> gameModeButtons;
    Ref<HorizontalLayoutGroup> gameModesHorizontalLayout;
    bool isLoadingGame = false;
    float multiplayerWidthForModesThick = 522.0f;
    float multiplayerWidthForModesThin = 346.0f;
    float notMultiplayerWidthForModesThick = 662.0f;
    float notMultiplayerWidthForModesThin = 364.0f;

protected:
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;

private:
    void GoToOfflineMode(GameMode mode);
    void LoadGame();
    void SetModeWidths(bool online);

    AdContinuation startAd;
};
