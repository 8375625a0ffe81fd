/*
 * Reads the camera settings module of the current profile and copies its far clip distance to the
 * camera beside it, while subscribed to profile changes.
 */
#include "world/quality/VirtualCameraSettingsInstance.h"

#include "platform/virtual_camera.h"
#include "world/quality/CameraSettings.h"
#include "world/quality/PerformanceManager.h"

void VirtualCameraSettingsInstance::OnEnable()
{
    // Removing first keeps a single subscription.
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &VirtualCameraSettingsInstance::UpdateCameraSettings);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &VirtualCameraSettingsInstance::UpdateCameraSettings);
    // The event only tells of later changes, so the current profile is applied here.
    UpdateCameraSettings();
}

void VirtualCameraSettingsInstance::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &VirtualCameraSettingsInstance::UpdateCameraSettings);
}

void VirtualCameraSettingsInstance::UpdateCameraSettings()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    const CameraSettings* settings = manager ? manager->GetModule<CameraSettings>() : nullptr;
    VirtualCamera* camera = GetComponent<VirtualCamera>();
    // Without a manager, module or camera the lens keeps its value.
    if (!settings || !camera) return;
    camera->lens.farClipPlane = settings->FarClipDistance;
}
