// What every analytics reporter offers the hub: a one-time start, and a switch on and off that follows the hub's
// own (reporters subscribe to their sources when switched on and let go of them when switched off).
#pragma once

class AnalyticsExtension {
public:
    virtual ~AnalyticsExtension() = default;
    virtual void Initialize() = 0;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
};
