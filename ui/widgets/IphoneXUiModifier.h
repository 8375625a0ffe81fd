// A marker that scene objects carry; nothing acts on it. It names the record of one element to move out of
// the safe area.
#pragma once

#include "platform/component.h"
#include "platform/rect_transform.h"

class IphoneXUiModifier : public Component {
public:
    struct OutOfSafeAreaStruct {
        enum class Corner { Left = 0, Right = 1 };
        Ref<RectTransform> rect;
        Corner corner = Corner::Left;
        // A lockable element is not moved while its modifier is locked.
        bool lockeable = false;
    };
};
