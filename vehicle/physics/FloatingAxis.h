// Points a visual part (a suspension strut, a shaft) at its target each frame, keeping upRef's up as its up.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

class FloatingAxis : public Component {
public:
    Ref<GameObject> upRef;
    Ref<GameObject> target;

    virtual void UpdateAction();

protected:
    void Update() override { UpdateAction(); }
};
