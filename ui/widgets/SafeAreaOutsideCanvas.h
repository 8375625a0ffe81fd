// Removes its own object when created.
#pragma once

#include "platform/component.h"

class SafeAreaOutsideCanvas : public Component {
protected:
    void Awake() override;
};
