// One tab of the store's tab row. Switching its toggle on selects it (the store scrolls to its block) and clears
// its "new" badge for good. The badge lives in the plain preference store under the tab type's name: 1 on, -1
// off, absent never decided (then the tab's first-run choice is written).
#pragma once

#include <vector>

#include "monetization/store/UIStore.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/ui_widgets.h"

class ShopTab : public Component {
public:
    Ref<Toggle> toggle;
    UIStore::ShopTabTypes type = UIStore::ShopTabTypes::offer_packs;
    bool mustWarningActive = false;
    bool firstTimeWarning = false;
    std::vector<Ref<GameObject>> selectedItems;
    std::vector<Ref<GameObject>> unselectedItems;
    bool goImnediateReposition = false;
    Event<ShopTab*, bool> OnTabSelected;
    float position = 0.0f;   // the horizontal position of the tab's separator
    float perc = 0.0f;       // that position over the scroll range: the tab's scroll threshold
    Ref<GameObject> warning;

    void UpdateTab(bool active);
    void UpdateItemUI(bool selected);
    void UpdateWarningTab();
    void ForceWarningTab(bool enable);

protected:
    void Awake() override;
    void Start() override { UpdateWarningTab(); }
};
