// Turns the pages of a horizontal snap-scroll carousel by itself every few seconds of real time, back to the
// first after the last, until the player drags it; the next turn comes that long after the player lets go.
// A flick dies out quickly.
#pragma once

#include "platform/component.h"
#include "platform/ui_events.h"

class ScrollRect;
class ScrollSnap;

class UISnapScrollAutoPage : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    Ref<ScrollRect> scroll;
    Ref<ScrollSnap> scrollSnap;
    float timer = 0.0f;
    float timeToChangeScreen = 3.0f;
    bool dragging = false;

protected:
    void Update() override;
};
