// Puts the graphics profile's far clip distance on the lens of the virtual camera of its object (the shots a
// timeline plays), and again on every profile change while active.
#pragma once

#include "platform/component.h"

class VirtualCameraSettingsInstance : public Component {
public:
    void UpdateCameraSettings();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
