// A trigger volume at a sector border: the player's car driving in swaps the loaded map sector for this
// trigger's own, behind a slow-motion transition with the sector-loading screen and an interstitial. The
// trigger must live outside the sector it unloads (the swap goes on in its own callbacks).
#pragma once

#include "frame/Scenes.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"
#include "world/Zone.h"

struct AdError;
namespace Tarmic {
class ZAV_VehicleControllerCustom;
}

class LoadAdditiveSceneTrigger : public Component {
public:
    static constexpr int kPlayerLayer = 13;
    static constexpr float kSwapTimeScale = 0.1f;
    static constexpr float kRealSecondsBeforeUnload = 0.3f;

    static inline Event<> PreNewMapSectorLoaded;
    static inline Event<Scenes> NewMapSectorLoaded;
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(LoadAdditiveSceneTrigger);

    Scenes _sceneName = Scenes::None;
    Zone zone = Zone::None;
    bool loadingPending = false;
    Ref<Tarmic::ZAV_VehicleControllerCustom> currentVehicle;

protected:
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool ShouldSwap(Collider& other) const;
    void BeginSwap(Collider& other);
    Routine SoftTransition();
    void OnSectorScenesUnloaded();
    void OnAdditiveSceneLoaded(Scenes scene);
    void AskInterstitial();
    void OnInterstitialClosed();
    void OnInterstitialFailed(const AdError& error);
    void StopListeningToAds();
    void Finish();
    static bool AnySectorLoaded();
};
