// Remembers whether the banner should come back once the popups have gone: banner shows and hides count only
// while no popup is open. It never shows or hides the banner itself.
#pragma once

#include "platform/component.h"

class NavPopUp;

class HideBannerWhilePopUps : public Component {
public:
    void OnBannerShowed();
    void OnBannerHidden();

    bool isPopUpActive = false;
    bool bannerRestoreState = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPopUpShowed(NavPopUp* popUp);
    void OnPopUpHidden(NavPopUp* popUp);
};
