// The driving scene's dialog tip boxes: one request shows at a time, the rest wait first in first out and each
// shows 0.2 s of real time after the box before it has finished hiding. One box object per kind (plain or
// narrative) is kept and reused; a request of the other kind replaces it. Timers run on unscaled time.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "frame/Singleton.h"
#include "platform/rect_transform.h"
#include "ui/widgets/DialogEntry.h"
#include "ui/widgets/UITipBox.h"

class UITipBoxController : public ZUNO::SceneSingleton<UITipBoxController> {
public:
    struct TipRequest {
        DialogEntry dialogEntry;
        std::function<void()> onHide;
        float autoHideSeconds = 0.0f;   // 0 or less: no auto-hide
    };

    static constexpr const char* kNarrativeResource = "UI/P_UI_Tipbox";
    static constexpr const char* kPlainResource = "UI/P_UI_Tipbox_Small_cinematic";

    void Initialize();
    void Show(TipRequest request);
    void Hide();
    void ForceHide();
    bool IsShowing() const;
    bool IsShowed() const;
    bool HasBeenTouched() const;
    void SetAutoHideState(float time, bool state);
    bool GetAutoHideState() const { return autoHide; }
    void MoveTo(Transform* newParent);
    void ForceView(bool state);
    void OnShow(UITipBox* tip);
    bool CheckDequeue() const { return queue && !queue->empty(); }
    // The live box of kind T, made from its resource when the current box is of the other kind.
    template <class T>
    T* GenerateInstance();

    Ref<GameObject> parent;
    Ref<UITipBox> current;
    Ref<RectTransform> currentRect;
    std::optional<std::deque<TipRequest>> queue;
    float delayShow = 0.2f;
    float deltaToShow = 0.0f;
    bool autoHide = false;
    float timeToHide = 3.0f;
    float deltaToHide = 0.0f;

protected:
    void Update() override;

private:
    UITipBox* Instantiate(const char* resource);
};
