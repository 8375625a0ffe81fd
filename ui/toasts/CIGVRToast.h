// The collectible video-reward toast, as far as the layout code follows it: its two static events. The toast
// itself (its data, entrance, timer and reward) comes with the toast kinds.
#pragma once

#include "platform/event.h"

class CIGVRToast {
public:
    // Raised when the offer has started its entrance, and when it hides.
    static inline Event<> onToastShow;
    static inline Event<> ToastFinished;
};
