// Photo mode's pieces, built by code: the camera rigs "PhotoModeRig" and "PhotoModeRig_Menu" (yaw pivot, pitch pivot, the target point
// and the camera easing after it) and the navigator's screens "P_UI_UIPhotoMode" (the touch area over the whole
// screen, the time slider, repair and share, and the watermark shown only in the picture) and
// "P_UI_UIPhotoPreview" (the picture, the text to send with it and SendShareButton), and the garage's free camera
// "P_UI_UIFreeCamMode" (the same touch area, PhotoButton, and AdvancedCameraButton for the time of day).
#pragma once

class Engine;
class GameObject;

inline constexpr const char* kPhotoModeRigTemplate = "PhotoModeRig";
// The garage free-camera screen's rig: the same pivots, moving the garage camera's current placement.
inline constexpr const char* kPhotoModeMenuRigTemplate = "PhotoModeRig_Menu";

void RegisterPhotoMode(Engine& engine);
// The clear touch area over the displayed car that opens the free camera, under the page's other controls.
void AddEnterFreeCameraArea(GameObject& page);
