// The driving scene's in-game toasts. One toast object per kind lives for the whole scene (made on first use
// from the resource "P_UI_" + kind name); at most one toast shows per placement; what cannot show yet waits in a
// queue by placement, then priority, first in first out, and is released only while no toast is on screen and
// the queue is not paused. The queue holds the callers' records, never copies.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/Singleton.h"
#include "platform/canvas.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "ui/toasts/AdvancedToast.h"

class Transform;

class AdvancedToastsManager : public ZUNO::SceneSingleton<AdvancedToastsManager> {
public:
    using ToastPlacement = AdvancedToast::ToastPlacement;
    using ToastPriority = AdvancedToast::ToastPriority;
    using ToastData = AdvancedToast::ToastData;

    static constexpr const char* kResourcePrefix = "P_UI_";
    static constexpr const char* kTopCanvasResource = "P_UI_TopCanvas";

    // Raised once a toast object was given data: shown, or hidden by the pause.
    static inline Event<AdvancedToast*, std::shared_ptr<ToastData>> ToastLoaded;
    // Raised when a toast finished and nothing waits any more.
    static inline Event<> lastInQueue;
    static void ResetForNewRun()
    {
        ToastLoaded.Clear();
        lastInQueue.Clear();
    }
    TORVANE_RUN_WIDE_STATE(AdvancedToastsManager);

    AdvancedToastsManager();

    // Forgets every toast object and every queued record gathered before.
    void Initialize();
    // Shows the record now or queues it; a null parent means the driving HUD's canvas.
    void ShowToast(std::shared_ptr<ToastData> data, Transform* parent);
    void ShowToastOnTop(std::shared_ptr<ToastData> data);
    void SetPauseState(bool state);
    void BlockAllToastsInput();
    void UnlockAllToastsInput();
    bool AnyInQueue(ToastPlacement sitePlacement) const;
    bool IsShowing() const;
    bool IsShowing(ToastPlacement placement) const;
    // The record that would be served next, left in the queue.
    std::shared_ptr<ToastData> GetNextToastData(ToastPlacement placement) const;
    void RemoveToastsByPlacement(ToastPlacement placement);
    // The pre-interstitial countdown, shown by the navigation manager outside the queue.
    void Show321();
    Canvas* GetTopCanvas();

    AdvancedToast* currentToast() const { return _currentToast.get(); }
    bool pause() const { return _pause; }
    bool initialized() const { return isInitialized; }
    const std::vector<Ref<AdvancedToast>>& toasts() const { return _toasts; }

    std::vector<ToastPlacement> allPlacementsEnums;
    std::vector<ToastPriority> allToastPriorityEnums;
    Ref<Canvas> canvas;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using PriorityLists = std::map<ToastPriority, std::vector<std::shared_ptr<ToastData>>>;

    Routine GetToast(std::string toastType, std::shared_ptr<ToastData> data, Ref<GameObject> parent, bool recoverState);
    AdvancedToast* FindToast(const std::string& toastType) const;
    void Enqueue(std::shared_ptr<ToastData> data);
    void EnqueueBP(std::vector<std::shared_ptr<ToastData>>& list, std::shared_ptr<ToastData> data);
    std::shared_ptr<ToastData> TakeNext(ToastPlacement placement);
    bool AnyQueued() const;
    void ReleaseQueue();
    void LastOneQueueCameOut();
    void TakeNavigationCanvas();

    Ref<AdvancedToast> _currentToast;
    std::vector<Ref<AdvancedToast>> _toasts;
    std::map<ToastPlacement, PriorityLists> pendingToasts;
    Ref<Canvas> topCanvas;
    bool isInitialized = false;
    bool _pause = false;
};
