// A title label fed by a static event: whoever names the current page raises it, and every enabled title shows
// the text.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"

class Text;

class TopbarTitle : public Component {
public:
    static inline Event<const std::string&> OnNewTopbarTitle;

    static void _UpdateTitle(const std::string& title);
    void UpdateTitle(const std::string& title);

    Ref<Text> lbTitle;   // its own object's label when none is given

protected:
    void OnEnable() override;
    void OnDisable() override;
};
