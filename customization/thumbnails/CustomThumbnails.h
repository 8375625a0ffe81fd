// The miniature renderer of a scene: it poses a display car of the car pool on its photo spot, dressed in a skin
// (or in its current look for an empty skin id), draws it with its own camera into a new render texture of the
// asked size and hands the picture back. The car goes back to where and how it was. Without a camera or a
// display car of that id the callback gets no picture.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/Singleton.h"
#include "platform/object.h"
#include "playerdata/CarID.h"

class Camera;
class GarageDummiesReferences;
class RenderTexture;

class CustomThumbnails : public ZUNO::SceneSingleton<CustomThumbnails> {
public:
    using PhotoCallback = std::function<void(std::shared_ptr<RenderTexture>)>;

    void TakeOnePhoto(CarID car, const std::string& skinID, const PhotoCallback& callback, int width, int height);

    Ref<Camera> photoCamera;   // kept disabled: it draws only on request
    Ref<GameObject> photoSpot;
    Ref<GarageDummiesReferences> carsPool;
};
