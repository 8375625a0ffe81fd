/*
 * Each frame turns one reference object, copies its rotation to the registered spinning objects
 * and points the registered labels at the current camera. Objects join and leave through the add
 * and remove methods, which keep each list free of duplicates. The camera is looked up once in
 * Start and then follows the CameraChanged event while the component is enabled.
 */
#include "actionphase/collectibles/RotateBlueprints.h"

#include <algorithm>

#include "actionphase/driving/ZAV_FindCamera.h"
#include "platform/camera.h"
#include "platform/engine.h"

namespace {

void AddOnce(std::vector<Ref<GameObject>>& list, Transform& t)
{
    if (std::none_of(list.begin(), list.end(), [&](const Ref<GameObject>& known) { return known.get() == &t.gameObject(); }))
        list.emplace_back(&t.gameObject());
}

void RemoveFrom(std::vector<Ref<GameObject>>& list, Transform& t)
{
    std::erase_if(list, [&](const Ref<GameObject>& known) { return known.get() == &t.gameObject(); });
}

}  // namespace

void RotateBlueprints::OnEnable() { ZAV_FindCamera::CameraChanged.Add(this, &RotateBlueprints::OnCameraChanged); }

void RotateBlueprints::OnDisable() { ZAV_FindCamera::CameraChanged.Remove(this, &RotateBlueprints::OnCameraChanged); }

void RotateBlueprints::Start()
{
    referenceRotaion = &engine().CreateGameObject("ReferenceRotation", transform());
    ZAV_FindCamera* cameras = ZAV_FindCamera::instance();
    // The event reports only changes, so the camera already in use has to be fetched here.
    if (Camera* camera = cameras ? cameras->GetCamera() : nullptr) currentCamera = &camera->gameObject();
}

void RotateBlueprints::Update()
{
    if (!rotateTransforms.empty() && referenceRotaion) {
        Transform& reference = referenceRotaion->transform();
        // Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees per
        // second at 0.02 seconds a frame is 1.8 degrees.
        reference.Rotate(rotationDir * (speed * engine().time().deltaTime()), true);
        const Quaternion shared = reference.rotation();
        for (const Ref<GameObject>& t : rotateTransforms) {
            if (t) t->transform().SetRotation(shared);
        }
    }
    // Without a camera only the labels stand still; the spinning above has already been done.
    if (!currentCamera) return;
    const Vector3 target = currentCamera->transform().position();
    for (const Ref<GameObject>& t : lookAtTransforms) {
        if (t) t->transform().LookAt(target);
    }
}

void RotateBlueprints::AddBlueprintToRotateList(Transform& blueprintTransform, Transform& flashTransform)
{
    AddOnce(rotateTransforms, blueprintTransform);
    AddOnce(lookAtTransforms, flashTransform);
}

void RotateBlueprints::RemoveBlueprintOfRotateList(Transform& blueprintTransform, Transform& flashTransform)
{
    RemoveFrom(rotateTransforms, blueprintTransform);
    RemoveFrom(lookAtTransforms, flashTransform);
}

void RotateBlueprints::AddlookAtTransform(Transform& t) { AddOnce(lookAtTransforms, t); }

void RotateBlueprints::RemovelookAtTransform(Transform& t) { RemoveFrom(lookAtTransforms, t); }

void RotateBlueprints::OnCameraChanged(Camera* camera)
{
    currentCamera = camera ? &camera->gameObject() : nullptr;
}
