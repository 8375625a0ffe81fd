// The online match's minimap rig: after every other update of a frame it sits 10 m above the object it follows
// (held by object, so a car that goes reads as none), turned with that object's heading. Its camera, a child,
// draws into the HUD's minimap frame, and only while the online HUD is on screen.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Camera;
class NavScreen;
class RectTransformMiniMap;

class MiniMap : public Component {
public:
    static constexpr float kHeight = 10.0f;   // metres above the target
    static constexpr int kMarkerLayer = 27;   // the cars' markers: drawn by the minimap camera alone

    Ref<GameObject> target;
    Ref<Camera> cam;
    Ref<RectTransformMiniMap> rect;

    // Places the rig over its target for this frame (run after every other update).
    void Follow();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static bool OnlineHudShown();
    void FindFrame();
    void OnScreenShowed(NavScreen* screen);
    void OnScreenHidden(NavScreen* screen);
};
