// One graphics-profile toggle of the settings page: the profile it selects (100: none), and an icon shown while
// the HD packs are missing. An HD profile is hidden on a device rated SD.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class UIToggleGraphicOption : public Component {
public:
    static constexpr int kSelectsNothing = 100;

    int graphicProfileIndex = 0;
    Ref<GameObject> downloadSprite;

protected:
    void OnEnable() override;
};
