// Plays the animation on its own object when asked; in developer builds the U key plays it too, so an animator
// can replay it while tuning a template.
#pragma once

#include "platform/component.h"

class UI_TweenOnUpdate : public Component {
public:
    void Play();

protected:
    void Update() override;
};
