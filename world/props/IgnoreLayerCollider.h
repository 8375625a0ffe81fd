// Before its first frame, stops its object's layer colliding with every layer, its own included. The setting
// is global and lasts for the run of the scene.
#pragma once

#include "platform/component.h"

class IgnoreLayerCollider : public Component {
protected:
    void Start() override;
};
