// Follows the developer options panel: whether it is open (logged "SRDebugger True" / "SRDebugger False"), the
// banner state to give back when it closes, and a touch of more than three fingers. One per run: a second copy
// removes itself when it wakes.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class SRDebuggerManager : public Component {
public:
    static inline Ref<SRDebuggerManager> instance;
    bool srDebuggerIsOpened = false;
    bool bannerRestoreState = false;
    bool fourthFingersDown = false;

    void Init();
    void OnBannerShowed();
    void OnBannerHidden();
    void Instance_PanelVisibilityChanged(bool isVisible);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
