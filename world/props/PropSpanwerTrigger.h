// The trigger volume around a spawner: the player's prop-detection sphere (layer 25) entering brings the full
// prop, leaving brings the far model back.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class PropSpawner;

class PropSpanwerTrigger : public Component {
public:
    static constexpr int kPropDetectionLayer = 25;

    Ref<PropSpawner> propSpawner;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
