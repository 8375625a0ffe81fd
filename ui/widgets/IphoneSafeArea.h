// Marks the root under the UI canvas inside which every page is laid out; the navigation manager parents the
// panels it creates here.
#pragma once

#include "platform/component.h"

class IphoneSafeArea : public Component {
public:
    // Read by elements anchored above the ad banner; nothing sets it.
    static inline bool homeIndicatorPresent = false;
};
