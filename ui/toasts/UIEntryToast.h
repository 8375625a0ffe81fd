// The slide-down panel of an open-world entry point on the driving HUD (a challenge or a tutorial mission). It
// lives inside the HUD screen, outside the navigation manager and the toast queue: the entry-point triggers fill
// it and call Show and Hide. A hiding panel still counts as shown until its slide has ended; a Show during that
// slide turns the panel back.
#pragma once

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/rect_transform.h"
#include "platform/tween_handle.h"
#include "platform/ui_graphics.h"

class UIEntryToast : public Component {
public:
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kShowFromY = 150.0f;
    static constexpr float kHideToY = 250.0f;

    virtual void Show();
    void Hide();
    bool showed() const { return isShowed; }
    // The driving HUD's car dashboard on or off (nothing without a navigation manager or a HUD): the entry points
    // hide it while a panel shows; entering brings it back.
    static void ToggleCarDashboard(bool on);

    Ref<Canvas> canvas;
    Ref<GraphicRaycaster> graphicRaycaster;
    Ref<Image> challengeIcon;
    Ref<GameObject> header;
    Ref<RectTransform> rectTransform;
    Vector2 startPosition;

protected:
    UIEntryToast() = default;

    void Awake() override;

private:
    Routine RaycasterOffNextFrame();
    void SetShown(bool on);
    void FinishHide();

    bool isShowed = false;
    Tween hideSlide;
};
