// The base of the toasts the in-game toast manager queues. A toast shows one data record at a time; its kind
// plays the entrance, starts the display timer when the entrance is over, and ends its exit animation with Hide.
// The display timer counts game time, so a paused game holds a toast on screen.
#pragma once

#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "platform/type_name.h"

class AdvancedToast : public Component {
public:
    enum class ToastPlacement { CarProgress = 0, CIGVR = 1, All = 2 };
    enum class ToastPriority { UnlockComplete = 0, UnlockProgress = 1 };

    // One request to show a toast. The caller creates it; the queue and the toast share the same record.
    class ToastData {
    public:
        virtual ~ToastData() = default;

        std::string type;   // type name of the exact AdvancedToast kind that shows the record
        float duration = 0.0f;
        ToastPriority priority = ToastPriority::UnlockComplete;
        ToastPlacement placement = ToastPlacement::CarProgress;

    protected:
        ToastData(std::string toastType, float seconds, ToastPriority order, ToastPlacement slot)
            : type(std::move(toastType)), duration(seconds), priority(order), placement(slot)
        {
        }
        ToastData(std::string toastType, float seconds, ToastPlacement slot)
            : ToastData(std::move(toastType), seconds, ToastPriority::UnlockComplete, slot)
        {
        }
        ToastData(std::string toastType, ToastPlacement slot) : ToastData(std::move(toastType), 0.0f, slot) {}
    };

    // Raised by every Hide.
    static inline Event<> onToastFinished;
    static void ResetForNewRun() { onToastFinished.Clear(); }
    TORVANE_RUN_WIDE_STATE(AdvancedToast);

    void Show(std::shared_ptr<ToastData> data);
    virtual void Hide();
    void StartTimer() { timerRunning = true; }
    void BlockUserInput();
    void UnlockUserInput();
    // The canvas group on or off, leaving the showing state and the timer alone.
    void Activate();
    void Deactivate();

    const std::shared_ptr<ToastData>& GetToastData() const { return currentData; }
    const std::shared_ptr<ToastData>& GetToastFinishedData() const { return finished_data; }
    int GetProgressStep() const { return progressStep; }
    int GetMinStepToConsiderSuccesToastInView() const { return minStepToConsiderSuccesToastInView; }
    bool isShowing() const { return showing; }

    Ref<CanvasGroup> canvas;
    float etShowingToast = 0.0f;
    bool timerRunning = false;
    int progressStep = 0;
    int minStepToConsiderSuccesToastInView = 0;

protected:
    AdvancedToast() = default;

    virtual void PostAwake() {}
    virtual bool CanShow() { return true; }
    virtual void PreShow(const std::shared_ptr<ToastData>& data) { (void)data; }
    virtual void PostShow(const std::shared_ptr<ToastData>& data) { (void)data; }
    // The kind's exit animation; it must end by calling Hide.
    virtual void HideAnimation() = 0;
    // The display timer; kinds that draw their own progress do so before calling it.
    void Update() override;
    void OnDisable() override;

    void Awake() override;

    std::shared_ptr<ToastData> currentData;
    std::shared_ptr<ToastData> finished_data;
    bool showing = false;
};
