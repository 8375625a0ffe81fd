// Lowers the traffic spawner's car count on the lowest graphics profile; every other profile gets back the
// spawner's own amount, read once before the first frame.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class TSTrafficSpawner;

class TSTrafficSpawnerProfileConfigurator : public Component {
public:
    int carAmountLow = 5;
    int carAmountLow_default = 0;
    Ref<TSTrafficSpawner> spawner;

    void OnProfileChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
