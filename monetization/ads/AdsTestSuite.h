// The holder of the ads network's inspection buttons in a developer build: it survives scene loads; its test
// suite button only writes a log line once the start-up services are up, and its inspector button opens the
// network's ad inspector, logging the error the inspector could not open with.
#pragma once

#include <functional>
#include <string>

#include "platform/component.h"

struct AdError;

class AdsTestSuite : public Component {
public:
    bool initialized = false;

    void ShowMediationTestSuite();
    void Init();
    void HandleMediationTestSuiteDismissed();
    void ShowAdInspector();

protected:
    void Awake() override;

private:
    std::function<void(const AdError*)> inspectorClosed;   // made once, reused by every opening
};
