// The rate-us button both pause screens carry: refreshing it shows its content and makes a tap reach the popup
// scheduler's rate-us action, replacing whatever the tap did before (so refreshing twice still rates once).
#pragma once

#include "platform/object.h"
#include "platform/ui_widgets.h"

class GameObject;

struct PauseRateUsButton {
    Ref<Button> button;
    Ref<GameObject> content;

    void Refresh() const;
};
