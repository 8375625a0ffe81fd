// The starter pack's price beside its undiscounted price, on the garage screen. It fills in once the store is
// ready and again whenever the garage shows, and leaves its labels alone while the price text is unchanged.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class NavScreen;
class Text;

class UIStarterPackSuggest : public Component {
public:
    Ref<Text> lbPrice;
    Ref<Text> lbOldPrice;

    void SetupPrice();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScreenShowed(NavScreen* screen);
};
