// Marks a breakable glass pane as a target of the glass-breaking mission, with the marker plane that shows over
// it until it is broken.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class GameObject;

namespace ZUNO::FTUE {

class Mission04Glass : public Component {
public:
    // The plane moves to this target and marks it from now on.
    void SetUIPlane(GameObject* plane);
    // Shows or hides the marker; a shown marker means a target still to break. Without a plane nothing changes.
    void ToggleUIPlane(bool toggle);
    bool IsCrashed() const { return crashed; }

    Ref<GameObject> uiPlane;
    bool crashed = false;
    int glassID = 0;
};

}  // namespace ZUNO::FTUE
