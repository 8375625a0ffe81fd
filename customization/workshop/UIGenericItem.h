// A list element of the workshop that fades in when shown (icons and the list separators).
#pragma once

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/curves.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/tween_handle.h"

class UIGenericItem : public Component {
public:
    // Switches the object on; with anim its content fades in over `duration` after `delay` seconds.
    void Show(bool anim, float delay);
    void Hide();

    Ref<GameObject> visualContent;
    float duration = 0.3f;
    Ease ease = Ease::InQuint;
    Ref<CanvasGroup> canvasGroup;
    Tween tween;

protected:
    void Awake() override;
};
