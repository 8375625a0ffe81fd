// Gathers every marked element under a static parent (inactive ones included) under this object when it
// starts, keeping their world positions.
#pragma once

#include <vector>

#include "platform/component.h"
#include "ui/widgets/UIDynamicElement.h"

class UIDynamicParent : public Component {
public:
    Ref<GameObject> staticParent;
    std::vector<Ref<UIDynamicElement>> dynamicElements;

protected:
    void Start() override;
};
