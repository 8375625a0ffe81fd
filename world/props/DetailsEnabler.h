// Shows a building's detail object only while the driving scene's driver wants details loaded.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class GameObject;

class DetailsEnabler : public Component {
public:
    Ref<GameObject> details;

    void CheckDetails();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
