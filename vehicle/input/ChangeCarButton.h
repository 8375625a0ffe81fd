// The test scene's change-car button: selects the next vehicle of the scene's vehicle manager.
#pragma once

#include "platform/component.h"

class ChangeCarButton : public Component {
public:
    void ChangeCarClick();
};
