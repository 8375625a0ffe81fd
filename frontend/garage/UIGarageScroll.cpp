#include "frontend/garage/UIGarageScroll.h"

void UIGarageScroll::RightScrollElement()
{
    Select(selectedElement + 1);
}

void UIGarageScroll::LeftScrollElement()
{
    Select(selectedElement - 1);
}

void UIGarageScroll::Select(int index)
{
    if (index < 0 || index >= elementCount) return;
    selectedElement = index;
    ElementSelected.Raise(index);
}
