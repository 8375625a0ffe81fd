// The ads debug template's holder in a developer build; its presence keeps the template from being made twice.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"

class DebugAds : public Component {
public:
    enum class IDsType { RELEASE = 0, ADMOB_TEST = 1, MANUAL_TEST = 2 };
    enum class ADsType { INTERSTITIAL = 0, COUNTDOWN = 1, REWARDED = 2 };

    static inline std::string currentAdmobAppKey;
    static inline Event<ADsType> FetchStateChanged;   // no one raises it
    bool initialized = false;

    void Initialize() { initialized = true; }
};
