// The scene's spinner for world pickups: one hidden reference object turns, and every registered spinning object
// takes its rotation, so all pickups on screen show the same angle (a pickup back on screen shows it at once).
// Registered labels turn to face the current gameplay camera.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class Camera;
class Transform;

class RotateBlueprints : public Component {
public:
    void AddBlueprintToRotateList(Transform& blueprintTransform, Transform& flashTransform);
    void RemoveBlueprintOfRotateList(Transform& blueprintTransform, Transform& flashTransform);
    void AddlookAtTransform(Transform& t);
    void RemovelookAtTransform(Transform& t);
    void OnCameraChanged(Camera* camera);

    // Objects are held by their game objects, so a destroyed one reads as absent and is skipped.
    Ref<GameObject> referenceRotaion;
    Ref<GameObject> currentCamera;
    std::vector<Ref<GameObject>> rotateTransforms;
    std::vector<Ref<GameObject>> lookAtTransforms;
    Vector3 rotationDir{0.0f, 1.0f, 0.0f};
    float speed = 90.0f;   // degrees per second of game time

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
};
