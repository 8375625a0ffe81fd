// The tab button of one customization kind. A tap goes to the tabs; the active tab's button shows its veil and
// cannot be tapped.
#pragma once

#include "customization/model/CustomizationModule.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/run_wide_state.h"
#include "platform/ui_widgets.h"

class UIWorkshopTabs;

class UITabButton : public Component {
public:
    static inline Event<Customization::CustomizationModule> onPressedButton;

    void Setup(UIWorkshopTabs* tabs, bool enable);
    void UpdateWarningNewContent();
    void OnClick();
    void SetTabActive();
    void SetTabInactive();

    Customization::CustomizationModule module = Customization::CustomizationModule::BODY_COLOR;
    Ref<GameObject> onActiveVeil;
    Ref<Button> button;
    Ref<GameObject> newContentWarning;
    Ref<UIWorkshopTabs> tabsController;

    static void ResetForNewRun() { onPressedButton.Clear(); }
    TORVANE_RUN_WIDE_STATE(UITabButton);

protected:
    void Awake() override;

private:
    bool clickWired = false;
};
