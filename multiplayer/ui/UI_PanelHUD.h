// The driving HUD of an online match, as far as the gamepad reaches it: the online car's respawn, its next
// light mode, the traction-control switch and the pause request. Instance is the HUD while one exists; there is
// none until the online mode shows one. The networked car and the online pause flow come with the online work,
// and listen to the requests raised here.
#pragma once

#include "platform/event.h"
#include "ui/navigation/NavScreen.h"
#include "vehicle/car/CarLightsMode.h"

class ZAV_CarInput;

class UI_PanelHUD : public NavScreen {
public:
    static UI_PanelHUD* Instance() { return instance.get(); }

    void RespawnButtonPressed();
    void LightButtonPressed();
    void TCButtonPressed();
    void GoToPause();

    Event<> RespawnRequested;   // the owner's networked car respawns
    Event<> PauseRequested;     // the online pause flow opens
    Ref<ZAV_CarInput> carInput;
    CarLightsMode selectedCarLightMode = CarLightsMode::lights_auto;
    bool tractionControlShown = false;   // what the drift toggle shows

    void ConfigureTopBars() override {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<UI_PanelHUD> instance;
};
