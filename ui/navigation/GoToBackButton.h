// Binds the button on its object to the manager's back action.
#pragma once

#include "platform/component.h"
#include "platform/ui_widgets.h"

class GoToBackButton : public Component {
public:
    void GoToScreen();

    Ref<Button> button;

protected:
    void Start() override;
};
