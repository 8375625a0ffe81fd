// The developer tools' car-cheats button: a click shows the cheats screen.
#pragma once

#include "platform/component.h"

class DebugCarCheats : public Component {
public:
    void ClickButton();

protected:
    void Start() override;
};
