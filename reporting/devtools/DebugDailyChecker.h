// Creates the daily calendar's developer panel under `parentInstantitate` when the `Daily` feature is on.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class GameObject;

class DebugDailyChecker : public Component {
public:
    Ref<GameObject> parentInstantitate;

protected:
    void Start() override;
};
