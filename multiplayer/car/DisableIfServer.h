// A marker of the online scenes; it does nothing when it becomes active.
#pragma once

#include "platform/component.h"

class DisableIfServer : public Component {
protected:
    void OnEnable() override {}
};
