// Lays out the pause screen's button column: the visible buttons (width above 0) share the panel's height
// from the top right corner down, each one `widthIndexOffset` wider than the one above; hidden ones are parked
// at size and position (-1, -1). The screen's content triggers it (RelocateButtons), not the screen's code.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

class UIPauseButtonsAdjustement : public Component {
public:
    static constexpr float kDefaultWidthIndexOffset = 23.2f;

    void RelocateButtons();

    float widthIndexOffset = kDefaultWidthIndexOffset;
    Vector2 panelSize{};   // read from the column's own rectangle when created
    int activeButtons = 0;

protected:
    void Awake() override;
};
