// The developer options panel: F12 opens and closes it; it lists the options page's values and operations as
// immediate-mode rows (a slider picks the debug feature, a toggle switches it, a pressed row runs an
// operation) and refreshes the feature's switch when the page announces a change. It exists only in developer
// builds, where the immediate-mode pass is installed.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class SRDebuggerOptions;

class DebugOptionsPanel : public Component {
public:
    static inline Event<bool> PanelVisibilityChanged;
    bool visible = false;

    void SetVisible(bool value);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnGUI(ImmediateGui& gui) override;

private:
    int propertyChangedKey = 0;
    bool enabledShown = false;
};
