// References of a networked car's object set in its template: the nickname label and the render transforms.
// Nothing reads them.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Text;
class Transform;

class NetworkVehicleReferences : public Component {
public:
    Ref<Text> playerNickNameLabel;
    Ref<Transform> interpolatedRender;
    Ref<Transform> snapshotRender;
    Ref<Transform> extrapolatedRender;
    Ref<Transform> renderGroup;
};
