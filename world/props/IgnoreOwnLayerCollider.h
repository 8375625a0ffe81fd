// Before its first frame, stops its object's layer colliding with itself. The setting is global and lasts for
// the run of the scene.
#pragma once

#include "platform/component.h"

class IgnoreOwnLayerCollider : public Component {
protected:
    void Start() override;
};
