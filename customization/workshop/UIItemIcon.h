// An item of the workshop's list with its marks: selected, not owned, applied and new. It holds no game state;
// a tap goes to the tabs, which drive the marks.
#pragma once

#include <string>
#include <vector>

#include "customization/workshop/UIGenericItem.h"
#include "platform/ui_widgets.h"
#include "ui/animation/ZavSequence.h"

class UIWorkshopTabs;

class UIItemIcon : public UIGenericItem {
public:
    virtual void OnClick();
    virtual void Setup(UIWorkshopTabs* tabs, int iconIndex, const std::string& itemId);
    // Back to a blank icon: not applied, not selected, not owned; the kinds clear their pictures first.
    virtual void ResetThumbnail();
    void SetSelected(bool selected, bool anim);
    void SetCurrentApplied(bool current);
    // The not-owned marks show while the item is not the car's.
    void SetOwned(bool owned);
    bool IsSelected() const { return selected; }
    const std::string& itemID() const { return id; }

    std::vector<Ref<GameObject>> selectors, owneds, currentApplieds, warningNewContent;
    Ref<ZavSequence> selectionSequence;
    Ref<Button> button;
    int index = -1;
    Ref<UIWorkshopTabs> tabsController;

protected:
    void Awake() override;

private:
    static void SwitchAll(const std::vector<Ref<GameObject>>& objects, bool active);
    std::string id;
    bool selected = false;
    bool clickWired = false;
};
