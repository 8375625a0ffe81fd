// Plays the animation on its own object each time the object becomes active.
#pragma once

#include "platform/component.h"

class UI_TweenOnEnable : public Component {
protected:
    void OnEnable() override;
};
