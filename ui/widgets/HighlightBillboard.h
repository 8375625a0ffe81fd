// A world-space highlight quad placed on an object, at a height and size of its own.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

class HighlightBillboard : public Component {
public:
    void SetObjectToHighlight(GameObject* target);
    void SetOffset(float offset);
    void SetScale(float scale);

    Ref<GameObject> objective;
    Ref<GameObject> quad;
};
