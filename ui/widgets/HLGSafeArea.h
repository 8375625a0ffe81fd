// Pads a horizontal row of UI away from the left unsafe strip, once, at creation.
#pragma once

#include "platform/component.h"
#include "platform/ui_layout.h"

class HLGSafeArea : public Component {
public:
    Ref<HorizontalLayoutGroup> layoutGroup;

protected:
    void Awake() override;
};
