// A button that shrinks a little while pressed and springs back when released (0.1 s each way, linear).
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/rect_transform.h"
#include "platform/tween_handle.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

class UIButtonBlop : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float kBlopSeconds = 0.1f;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    Ref<RectTransform> tweenTarget;
    float targetScaleValue = 0.95f;
    Ref<Button> btn;
    Tween tIn, tOut;
    Vector3 orgScale{1.0f, 1.0f, 1.0f};

protected:
    void Awake() override;
    void OnDisable() override;
};
