// The active-placement panel: every placement but NONE, green "True" when it is in the facade's active
// placement list, red "False" when not, one a line, rewritten each frame. It changes nothing in the game.
#pragma once

#include <string>

#include "monetization/ads/AdDebugPanel.h"
#include "platform/ui_text.h"

class DebugTriggerMasks : public AdDebugPanel {
public:
    Ref<Text> lb_trigger_mask;

    // The panel's text as the facade's placements stand now.
    static std::string TriggerText();

protected:
    void Refresh() override;
};
