// Keeps its (root) object across scene loads.
#pragma once

#include "platform/engine.h"

class Persistent : public Component {
protected:
    void Awake() override;
};
