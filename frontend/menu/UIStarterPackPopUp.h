// The starter-pack offer: what the pack holds, its price beside the undiscounted price, and a countdown that
// refreshes once per second of game time while the popup is up. Each showing counts against the scheduler's
// starter-pack rule; each closing restarts the scheduler's wait. Buying starts the store purchase at the
// placement the opener set.
#pragma once

#include <string>

#include "monetization/store/InAppsManager.h"
#include "platform/datetime.h"
#include "ui/navigation/NavPopUp.h"

class InAppStarterPack;
class Text;

class UIStarterPackPopUp : public NavPopUp {
public:
    void Setup(InAppsManager::Placements_Purchase purchasePlacement) { placement = purchasePlacement; }
    void PurchasePack();
    void UpdatePrice();
    void UpdateRewardLabel();

    Ref<Text> lbTimer;
    Ref<Text> lbSoftCurrency;
    Ref<Text> lbHardCurrency;
    Ref<Text> lbPrice;
    Ref<Text> lbPriceOld;
    TimeSpan timeSpan;
    InAppsManager::Placements_Purchase placement = InAppsManager::Placements_Purchase::none;
    bool popUpAcive = false;
    float _timer = 1.0f;

protected:
    void ConfigurePopUp(PopUpCallback callback) override;
    void ConfigurePreShow(PopUpCallback callback) override;
    void ConfigurePostShow(PopUpCallback callback) override;
    void ConfigurePreHide(PopUpCallback callback) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    InAppStarterPack* starter() const;
    void RefreshCountdown();
};
