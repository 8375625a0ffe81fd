// The developer cheats screen of the menu: the soft-currency total and the distance driven, buttons that add
// currency, distance or a debug time offset, and one that unlocks and claims every car. Three tab pages (player,
// blueprints, challenges); only the player page's actions are this screen's. Developer builds only.
#pragma once

#include <vector>

#include "platform/canvas.h"
#include "platform/event.h"
#include "platform/ui_text.h"
#include "playerdata/CarID.h"
#include "ui/navigation/NavScreen.h"

class UICheats : public NavScreen {
public:
    static constexpr const char* kTitleKey = "CHETOS";
    static constexpr int kMaxCurrency = 999999;
    static constexpr float kMaxMeters = 999999.0f;

    Ref<Canvas> generalCanvas, bluePrintCanvas, challengeCanvas;
    std::vector<Ref<Canvas>> tabs;
    Ref<Text> currencyText, kilometersText, hoursOffsetText;
    Event<Canvas*> NewTabShowed;

    void ConfigureTopBars() override;
    void ConfigurePostShow(ScreenCallback callback) override;

    void GeneralTab();
    void BluePrintTab();
    void ChallengeTab();

    void AddCurrency(int amount);
    void AddDistance(int amount);
    void AddTimeOffset(int hours);
    void UnlockAndClaimAll();
    static void ClaimCar(CarID car);
    void UpdateInfo();
    bool OnMessage(std::string_view message) override;

protected:
    void Start() override;

private:
    void ShowTab(const Ref<Canvas>& page);
};
