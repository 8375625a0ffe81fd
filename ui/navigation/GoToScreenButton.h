// Binds the button on its object to showing one screen type, named by its full type name; a name the runtime
// type registry does not know shows nothing.
#pragma once

#include <string>

#include "platform/component.h"

class GoToScreenButton : public Component {
public:
    void GoToScreen();

    std::string screenType_readOnly;

protected:
    void Start() override;
};
