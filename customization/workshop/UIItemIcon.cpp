/*
 * Keeps an icon's marks in step with what the tabs tell it and passes its taps on. Setup stores
 * the tabs, index and item id that OnClick later needs to record the item as seen and to notify
 * the tabs.
 */
#include "customization/workshop/UIItemIcon.h"

#include "customization/workshop/UIWorkshopTabs.h"
#include "playerdata/ManagerNewItems.h"

void UIItemIcon::Awake()
{
    UIGenericItem::Awake();
    // The flag keeps a repeated Awake from adding the handler twice, which would report one tap
    // two times.
    if (button && !clickWired) {
        button->onClick.Add(this, &UIItemIcon::OnClick);
        clickWired = true;
    }
}

void UIItemIcon::SwitchAll(const std::vector<Ref<GameObject>>& objects, bool active)
{
    for (const Ref<GameObject>& object : objects) {
        if (object && object->activeSelf() != active) object->SetActive(active);
    }
}

void UIItemIcon::Setup(UIWorkshopTabs* tabs, int iconIndex, const std::string& itemId)
{
    tabsController = tabs;
    index = iconIndex;
    id = itemId;
    const ManagerNewItems* items = ManagerNewItems::instance();
    SwitchAll(warningNewContent, items && items->CheckItemIsNew(id));
}

// The player has seen the item: its badge goes.
void UIItemIcon::OnClick()
{
    if (ManagerNewItems* items = ManagerNewItems::instance()) items->SetItemAsVisualized(id);
    SwitchAll(warningNewContent, false);
    if (tabsController) tabsController->OnItemClicked(index);
}

void UIItemIcon::SetSelected(bool isSelected, bool anim)
{
    selected = isSelected;
    SwitchAll(selectors, isSelected);
    if (isSelected && anim && selectionSequence) selectionSequence->PlaySequence();
    // A selected icon takes no further taps until it is deselected.
    if (button) button->SetInteractable(!isSelected);
    if (isSelected) SwitchAll(warningNewContent, false);
}

void UIItemIcon::SetCurrentApplied(bool current) { SwitchAll(currentApplieds, current); }

// The list holds the not-owned marks, hence the negation.
void UIItemIcon::SetOwned(bool owned) { SwitchAll(owneds, !owned); }

void UIItemIcon::ResetThumbnail()
{
    SetCurrentApplied(false);
    // The animation flag has no effect here, since the sequence plays only on selecting.
    SetSelected(false, true);
    SetOwned(false);
}
