// What the garage scene shows first each time it has loaded. Usually the main menu on the selected car; then
// the selected car is checked against the remote starting car a second later, the VIP daily reward is granted
// once per calendar day (internet time), and the what's-new popup shows once per run. A car hand-off left by
// another scene (the UIShowVehicleToUnlock carrier, which survives the scene load) opens the garage on its car
// two frames later with the main menu behind it, or the workshop after an interstitial; the carrier is then
// used up, so the next load opens on the main menu again.
#pragma once

#include <string>

#include "monetization/ads/AdContinuation.h"
#include "platform/component.h"
#include "platform/datetime.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/routine.h"

class UIShowVehicleToUnlock;

class ShowInitialPanels : public Component {
public:
    static constexpr const char* kMainMenuScreen = "UIMainMenu";
    static constexpr const char* kGarageScreen = "UIGarage";
    static constexpr const char* kWorkshopScreen = "UIWorkshopNew";

    static inline Event<> Analytics_MainMenuInitialized;
    static inline bool newContentShowed = false;

    void Init();
    void ShowInitialPanel();
    void CheckVipReward();

    std::string firstScreen_type;
    Ref<UIShowVehicleToUnlock> showCar;
    bool alreadyChecked = false;
    bool showLogs = true;

protected:
    void OnDisable() override;

private:
    void InitMainMenu();
    void ShowGarageCar();
    void Intertitital_v2_OpenWorkshopFromActionPhase();
    void ShowCarNoConfiguration();
    void ApplyConfiguration();
    void ShowGarageOverMainMenu();
    void OnBonificationPopUpClosed();
    DateTime GetTimeFromInternet() const;
    void DestroyCarrier();
    Routine SetSelectedCarDelayed();
    Routine WaitGarageBreath();
    Routine OpenWorkshopFromActionPhase();

    AdContinuation workshopAd;
    int vipDailyHardCurrency = 0;
};
