// The touch area over the displayed car on the home, garage and workshop screens: a touch opens the free camera
// and hands it the same touch, so the finger already turns the camera. It waits until every garage miniature
// exists.
#pragma once

#include "platform/component.h"
#include "platform/run_wide_state.h"
#include "platform/ui_events.h"

class UIEnterFreeCameraClickable : public Component, public IPointerDownHandler {
public:
    static inline bool isInitialized = false;

    void OnPointerDown(PointerEventData& eventData) override;

    static void ResetForNewRun() { isInitialized = false; }
    TORVANE_RUN_WIDE_STATE(UIEnterFreeCameraClickable);
};
