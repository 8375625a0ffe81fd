// One gameplay camera of a driving car template.
#pragma once

#include "platform/object.h"
#include "vehicle/car/GameplayCameraView.h"

class GameObject;

struct CamerasConfiguration {
    GameplayCameraView cameraView = GameplayCameraView::exterior;
    bool shouldRenterInterior = false;   // this camera looks from inside the car
    Ref<GameObject> cameraRef;           // the object holding the camera
};
