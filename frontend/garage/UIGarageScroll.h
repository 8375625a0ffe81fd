// The garage carousel, as far as the gamepad scrolls it: which of its cars is selected. Nothing happens past
// either end. The carousel's cars and its drag scrolling come with the garage.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class UIGarageScroll : public Component {
public:
    void RightScrollElement();
    void LeftScrollElement();

    int elementCount = 0;
    int selectedElement = 0;
    Event<int> ElementSelected;   // the new index

private:
    void Select(int index);
};
