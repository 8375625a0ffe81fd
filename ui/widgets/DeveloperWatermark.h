// The developer-mode overlay: the build's version and what the analytics manager sends, shown in a panel the
// developer opens and closes with its button.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui_text.h"

class DeveloperWatermark : public Component {
public:
    void RefreshInfo();
    void Pressed_Button();
    // The panel's text for these flags (the version as the build names it).
    static std::string InfoText(const std::string& version, bool sendsMetrics, bool debugMetrics, bool validCountry,
                                bool payingUser, bool onlyEssentialMetrics);

    Ref<GameObject> infoPanel;
    Ref<Text> txtInfo;

protected:
    void Start() override;
};
