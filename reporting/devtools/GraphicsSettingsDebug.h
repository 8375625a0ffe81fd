// Hides the graphics-settings control when the profile table offers nothing to choose.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class GameObject;

class GraphicsSettingsDebug : public Component {
public:
    Ref<GameObject> settings;

protected:
    void Awake() override;
};
