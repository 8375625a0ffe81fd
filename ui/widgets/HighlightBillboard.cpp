/*
 * Hangs the billboard on the target with a zeroed local pose, so it moves and turns with it, while
 * height and size go to the quad and survive retargeting. A null target is recorded but leaves the
 * parent unchanged.
 */
#include "ui/widgets/HighlightBillboard.h"

void HighlightBillboard::SetObjectToHighlight(GameObject* target)
{
    objective = target;
    if (!target) return;
    transform().SetParent(&target->transform(), false);
    transform().SetLocalPosition({});
    transform().SetLocalRotation(Quaternion::identity());
}

void HighlightBillboard::SetOffset(float offset)
{
    if (quad) quad->transform().SetLocalPosition({0.0f, offset, 0.0f});
}

void HighlightBillboard::SetScale(float scale)
{
    if (quad) quad->transform().SetLocalScale({scale, scale, scale});
}
