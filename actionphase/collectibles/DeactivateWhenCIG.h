// Scene objects that make way for the coins: the object switches itself off when it first runs while the switch
// is set.
#pragma once

#include "platform/component.h"

class DeactivateWhenCIG : public Component {
public:
    bool CIG_activated = true;

protected:
    void Start() override;
};
