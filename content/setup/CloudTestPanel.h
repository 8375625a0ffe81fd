// The cloud save's developer panel (developer builds only): buttons that upload the cloud copy now, take it,
// delete it, and open the cloud popup in either of its two forms. It shows while the developer options panel
// (F12) is open.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class GameObject;

class CloudTestPanel : public Component {
public:
    Ref<GameObject> panel;

    void Show(bool visible);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The cloud save's service object, with the developer panel in a developer build.
void AddCloudManager(GameObject& object);
