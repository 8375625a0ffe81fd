// Text lookup and tip-box visibility shared by tip boxes, missions and reward popups.
#pragma once

#include <string>

class UITipBox;

namespace ZUNO::UI {

class UIUtils {
public:
    static std::string LocalizedText(const std::string& key);
    // Visible and touchable at once, or invisible and untouchable.
    static void ActivateTipBox(UITipBox* tip);
    static void DeactivateTipBox(UITipBox* tip);
};

}  // namespace ZUNO::UI
