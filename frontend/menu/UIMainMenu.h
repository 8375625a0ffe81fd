// The home screen of the garage scene: the offer-card carousel, the garage card and the drive card. Its buttons
// lead to the garage (after an interstitial at "i_garage") and to the game-mode screen; the top bar's settings
// button to the settings. Back with nothing behind it asks whether to quit.
#pragma once

#include "monetization/ads/AdContinuation.h"
#include "platform/event.h"
#include "ui/navigation/NavScreen.h"

class UIDriveCard;
class UIEconomyScroll;
class UIGarageCard;

class UIMainMenu : public NavScreen {
public:
    static constexpr const char* kTitleKey = "str_home_menu_title";
    static constexpr const char* kExitQuestionKey = "str_main_menu_escape_pop_up_exit";
    static constexpr const char* kGarageScreen = "UIGarage";

    // The home video-reward button re-initialises itself on it.
    static inline Event<> UpdateMainMenuVideoItem;

    void ConfigureTopBars() override;
    void NoScreensToShowOnBack() override;
    void GoToGarage();
    void GoToGameModes();

    Ref<UIEconomyScroll> economyScroll;
    Ref<UIGarageCard> garageCard;
    Ref<UIDriveCard> driveCard;

protected:
    void ConfigureScreen(SetUpCallback callback) override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePostShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;
    void OnDisable() override;

private:
    void RebuildCarousel();
    void ShowPopupDelayed();
    void GoToGarageCallback();

    AdContinuation garageAd;
};
