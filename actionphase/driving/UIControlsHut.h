// The driving-controls choice on the pause screen: its options fade to show the chosen one, and the choice is
// written to the player record (which marks itself changed only when the value differs).
#pragma once

#include <vector>

#include "platform/component.h"
#include "playerdata/ControlType.h"

class UIControl;

class UIControlsHut : public Component {
public:
    void SelectControl(ControlType control);

    std::vector<Ref<UIControl>> controls;
};
