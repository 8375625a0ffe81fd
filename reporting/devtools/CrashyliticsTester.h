// The crash-reporting test: raises "test exception please ignore" out of its frame hook on the first frame and
// then every 61 frames; the engine turns each into a non-fatal report.
#pragma once

#include "platform/component.h"

class CrashyliticsTester : public Component {
public:
    int updatesBeforeException = 0;

protected:
    void Start() override { updatesBeforeException = 0; }
    void Update() override;
};
