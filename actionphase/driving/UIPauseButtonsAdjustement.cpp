/*
 * Counts the column's children that have width, divides the panel height among them and places
 * them in child order. Awake has to read the panel size first, and RelocateButtons does not read
 * it again.
 */
#include "actionphase/driving/UIPauseButtonsAdjustement.h"

#include "platform/game_object.h"
#include "platform/rect_transform.h"

void UIPauseButtonsAdjustement::Awake()
{
    if (const RectTransform* own = GetComponent<RectTransform>()) panelSize = {own->rect().width, own->rect().height};
}

void UIPauseButtonsAdjustement::RelocateButtons()
{
    Transform& column = transform();
    activeButtons = 0;
    for (int i = 0; i < column.childCount(); ++i) {
        const RectTransform* child = column.GetChild(i)->gameObject().GetComponent<RectTransform>();
        if (child && child->rect().width > 0.0f) ++activeButtons;
    }
    if (activeButtons == 0) return;
    // A height of 600 with three visible buttons gives rows of 200 at y 0, -200 and -400, wider by
    // 0, 23.2 and 46.4. The return above keeps the divisor from being zero.
    const float rowHeight = panelSize.y / static_cast<float>(activeButtons);
    int visible = 0;
    for (int i = 0; i < column.childCount(); ++i) {
        RectTransform* child = column.GetChild(i)->gameObject().GetComponent<RectTransform>();
        if (!child) continue;
        // Read before the anchors change, since the width can depend on them.
        const bool shown = child->rect().width > 0.0f;
        child->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        if (!shown) {
            // The negative width also makes later calls count this child as hidden until something
            // else gives it a width.
            child->SetSizeDelta({-1.0f, -1.0f});
            child->SetAnchoredPosition({-1.0f, -1.0f});
            continue;
        }
        const auto k = static_cast<float>(visible++);
        child->SetSizeDelta({panelSize.x + widthIndexOffset * k, rowHeight});
        child->SetAnchoredPosition({0.0f, -k * rowHeight});
    }
}
