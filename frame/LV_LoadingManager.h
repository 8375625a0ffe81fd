// The full-screen overlay that covers every scene change. It lives in the loading scene, which every change of
// main scene loads first, so each change brings a fresh overlay component; whether the overlay is meant to be
// up, and the options of the next change, live in static state that outlives them.
#pragma once

#include <string>

#include "frame/Singleton.h"
#include "platform/run_wide_state.h"

class Canvas;
class GraphicRaycaster;

class LV_LoadingManager : public ZUNO::SceneSingleton<LV_LoadingManager> {
public:
    enum class LoadingState { none = 0, enabled = 1, disabling = 2, disabled = 3 };

    class LoadingData {
    public:
        int extraFrames = 4;          // frames to wait after a hide request before the overlay disappears
        bool withScreenshot = false;  // the screenshot picture instead of the standard background
        bool loadingTextEnabled = true;
        std::string ToString() const;
    };

    // true shows the overlay at once; false hides it after loadingData.extraFrames frames.
    void ToggleLoading(bool state);
    // Shows or hides only the loading text, leaving the overlay as it is.
    void ForceToggleLoading(bool toggleState);

    static inline LoadingState loadingState = LoadingState::none;
    static LoadingData loadingData;
    static inline Event<> OnLoadingDisabled;
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(LV_LoadingManager);

    // The overlay's parts. While it shows, its ray caster takes every touch: nothing under it can be pressed.
    Ref<Canvas> canvas;
    Ref<GraphicRaycaster> raycaster;
    Ref<GameObject> parent;
    Ref<GameObject> screenshot;
    Ref<GameObject> standard;
    Ref<GameObject> loadingText;

protected:
    void Start() override;

private:
    void Show();
    Routine Hide(int frames);
    void FinishHide();
    static void SetActive(const Ref<GameObject>& object, bool active);
    void SetInputBlocked(bool blocked);

    RoutineHandle hiding;
};
