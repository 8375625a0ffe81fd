// A timed message popup. Its opening waits at the pre-show step until Setup gives it its text; it then closes
// itself through the manager's back action after the given real time. That back action closes the current
// popup, normally this one, only while the input gate is open and the popup allows the back action: when the
// gate is closed at that moment the message stays open.
#pragma once

#include "platform/ui_text.h"
#include "ui/navigation/NavPopUp.h"

class UIToastMessage : public NavPopUp {
public:
    void ConfigurePreShow(PopUpCallback callback) override;
    void Setup(const std::string& key, float seconds);

    Ref<Text> lbMessage;
    float timeToDissapear = 0.0f;
    PopUpCallback preshowCallback;

private:
    Routine CloseAfter(float seconds);
    // Setup came before the pre-show step: that step then answers at once.
    bool setUpFirst = false;
};
