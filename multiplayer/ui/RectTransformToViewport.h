// The entry popup's car view: a camera that renders the car selected in the garage inside a frame of the popup.
// While the online entry popup shows, the camera is on, fitted to the frame, with a field of view per car (or the
// default); when it hides, the camera is off.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "playerdata/CarID.h"

class Camera;
class NavPopUp;
class RawImage;
class RectTransform;
class RenderTexture;

class RectTransformToViewport : public Component {
public:
    struct CarFov {
        CarID carID = CarID::none;
        float fov = 0.0f;
    };

    Ref<Camera> camera;
    Ref<RectTransform> rect;
    Ref<RawImage> picture;   // shows the camera's part of its screen-sized target inside the frame
    float defaultAccessCamFov = 30.0f;
    std::vector<CarFov> overrideCamFovs;   // authored; moved into the map at start
    std::map<CarID, float> overrideCamFovsDict;

    void Show();
    void UnShow();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPopUpShowed(NavPopUp* popup);
    void OnPopUpHidden(NavPopUp* popup);
    float FovOfSelectedCar() const;
    void ShowInPicture(Camera& view, int width, int height);

    std::shared_ptr<RenderTexture> target;
    Vector3 spotPosition;
    Quaternion spotRotation;
};
