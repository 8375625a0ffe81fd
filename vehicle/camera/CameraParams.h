// The pose a chase-camera mode asks for this frame (metres and degrees). The camera fills it, its effects
// adjust it in place, and the camera's placement reads it.
#pragma once

struct CameraParams {
    float actualForwardDistance = 0.0f;
    float actualHeight = 0.0f;
    float actualXAngle = 0.0f;
    float actualYAngle = 0.0f;
    float actualZAngle = 0.0f;
    float shakeXAngle = 0.0f;
    float shakeYAngle = 0.0f;
    float shakeZAngle = 0.0f;
    float actualFov = 0.0f;
};
