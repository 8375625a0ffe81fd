/*
 * Hides the collection panel before the page shows, then reveals it and plays its sequence. The
 * label update is a separate step that reads the unlocked count at the moment it is called.
 */
#include "customization/workshop/UICarPurchaseAnimation.h"

#include <string>

#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/ui_layout.h"
#include "playerdata/ManagerCarInfo.h"
#include "ui/animation/ZavSequence.h"

void UICarPurchaseAnimation::Prepare()
{
    if (GameObject* panel = collectionPanel.get()) panel->SetActive(false);
}

void UICarPurchaseAnimation::LaunchAnimations()
{
    if (GameObject* panel = collectionPanel.get()) panel->SetActive(true);
    if (ZavSequence* sequence = collectionSequence.get()) sequence->PlaySequence();
}

void UICarPurchaseAnimation::UpdateCurrentCarsLabel()
{
    Text* label = currentCarsLabel.get();
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    if (!label || !cars) return;
    label->SetText(std::to_string(cars->GetNumOfCarsUnlockeds()));
    // The label is laid out before the group, so the group's pass already works with the size of
    // the new text.
    if (RectTransform* rect = label->GetComponent<RectTransform>()) LayoutUtility::ForceRebuildLayoutImmediate(*rect);
    HorizontalLayoutGroup* layout = textLayout.get();
    RectTransform* layoutRect = layout ? layout->GetComponent<RectTransform>() : nullptr;
    if (layoutRect) LayoutUtility::ForceRebuildLayoutImmediate(*layoutRect);
}
