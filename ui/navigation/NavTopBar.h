// A bar shown together with the screens that list it. The manager calls ConfigurePreShow and ConfigurePostShow
// around enabling the bar; it does not call ConfigurePreHide when it closes one.
#pragma once

#include "ui/navigation/NavPanel.h"

class NavTopBar : public NavPanel {
public:
    virtual void ConfigurePreShow() {}
    virtual void ConfigurePostShow() {}
    virtual void ConfigurePreHide() {}
    void PreShow() { ConfigurePreShow(); }
    void PostShow() { ConfigurePostShow(); }
    void PreHide() { ConfigurePreHide(); }

protected:
    NavTopBar() = default;

    void Awake() override;
    void Start() override { ToggleLayouts(false); }
    void RegisterWith(UINavigationManager& manager) override;
};
