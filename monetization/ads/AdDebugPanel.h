// The common behaviour of the read-only ad debug panels: inert until the start-up services are up, then they
// rewrite their labels every frame; a button shows or hides the panel's canvas, another runs the layout refresh
// (the panel's layout controllers on for one frame, then off again, so a static panel costs no layout work).
#pragma once

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/object.h"

class AdDebugPanel : public Component {
public:
    Ref<Canvas> content;
    bool initted = false;

    void ShowHidePanel();
    void ResetLayouts();
    void OnServicesInitialized();

protected:
    void Start() override;
    void OnDisable() override;
    void Update() override;
    // The panel's labels, once the services are up.
    virtual void Refresh() = 0;

private:
    Routine RefreshLayouts();
};
