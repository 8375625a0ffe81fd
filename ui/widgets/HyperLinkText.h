// A label whose links open in the system browser when tapped. Only an id that is an absolute https link (the
// opener's own safe form: scheme https in any case, "https://" at the start, no whitespace or control
// characters) opens; anything else under the finger opens nothing.
#pragma once

#include "platform/component.h"
#include "platform/ui_events.h"
#include "platform/ui_text.h"

class HyperLinkText : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& eventData) override;
    // Whether the link id is opened: it names https and has the safe form.
    static bool ShouldOpen(const std::string& linkId);

    Ref<Text> text;

protected:
    void Start() override { text = GetComponent<Text>(); }
};
