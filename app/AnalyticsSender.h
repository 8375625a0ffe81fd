// Hands the analytics hub's queued events to the platform's analytics services at the end of each frame's
// updates, so an event reaches its files in the frame it was raised.
#pragma once

#include "platform/engine.h"

class AnalyticsSender final : public EngineSystem {
public:
    void OnAfterLateUpdate() override;
};
