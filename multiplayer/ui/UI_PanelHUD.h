// The driving HUD of an online match. It shows the control panel of the player's saved control type, carries the
// car buttons (repair, lights, camera, respawn, traction control), the room-code banner and the pause request,
// which offers the "i_pause" interstitial first and then opens UI_MultiPause. Instance is the live screen.
//
// The pause request: user input off and the screen fade cleared at once, then one request at a time; the ad
// closing, failing to show or never loading ends it. Every end clears the in-flight flag, also when the driving
// logic is paused already and no screen opens, so the button never locks.
//
// The room-code banner fades in over 0.25 s, holds 2.5 s and fades out over 0.25 s, then hides; asked again while
// it shows, it starts over. It shows the full-room hint while the match holds its most players.
#pragma once

#include "platform/event.h"
#include "ui/navigation/NavScreen.h"
#include "vehicle/car/CarLightsMode.h"

class CanvasGroup;
class CustomMultiToggle;
class RectTransform;
class ZavSequence;
struct AdError;

class UI_PanelHUD : public NavScreen {
public:
    static constexpr const char* kPauseAnalyticsPlacement = "multiplayer";
    static constexpr const char* kShareSubject = "Torvane Room Code";
    static constexpr const char* kShareText = "Torvane - Join me with this Code! ";
    static constexpr float kBannerFadeSeconds = 0.25f;
    static constexpr float kBannerHoldSeconds = 2.5f;

    static UI_PanelHUD* Instance() { return instance.get(); }

    void ConfigureTopBars() override {}
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePostShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;

    virtual void RepairButtonPressed();
    virtual void LightButtonPressed();
    virtual void CamButtonPressed();
    virtual void RespawnButtonPressed();
    virtual void TCButtonPressed();

    void GoToPause();
    void ShowRoomCode();
    void CopyAction();
    void ShareAction();

    // Shows the panel of the saved control type: wheel, tilt, or the buttons (Buttons and Default_buttons).
    void SetUpControllType();

    bool isBusyPausing = false;
    Ref<CustomMultiToggle> lightsButton;   // one option per light mode, in the mode's order
    CarLightsMode selectedCarLightMode = CarLightsMode::lights_auto;
    Ref<CustomMultiToggle> driftButton;   // option 0 traction control on, option 1 drift
    Ref<ZavSequence> assistTween;         // plays while drifting
    Ref<GameObject> WheelControlType;
    Ref<GameObject> AccelerometerControlType;
    Ref<GameObject> ButtonsType;
    Ref<RectTransform> roomCode;   // the banner; it fades with the canvas group on its object
    Ref<GameObject> fullRoomTip;
    Ref<GameObject> standardRoomTip;
    float roomCodeSeq = -1.0f;   // seconds into the banner's sequence; negative while none runs

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowPause();
    void TriggerPause();
    void OnPauseAdFailed(const AdError& error);
    void ListenForPauseAd(bool listen);
    void OnInterstitialLoad();
    void OnActionPhaseThrow321();
    void ListenForCountdown(bool listen);
    void StepRoomCodeBanner(float deltaTime);
    CanvasGroup* RoomCodeGroup() const;

    static inline Ref<UI_PanelHUD> instance;
};
