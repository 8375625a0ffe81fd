/*
 * Carries the current graphics profile over to the camera on this component's object. Enabling,
 * starting and profile changes all lead to UpdateCameraSettings, and the first two reset the
 * camera beforehand. The camera, shadow, flare and post-process steps ask PerformanceManager for
 * their module on each pass, so nothing of the profile is cached here. The order of the steps
 * matters, because later ones override what earlier ones wrote.
 */
#include "world/quality/CameraSettingsInstance.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/CameraSettings.h"
#include "world/quality/FlareModule.h"
#include "world/quality/PostProcessModule.h"
#include "world/quality/ShadowModule.h"

void CameraSettingsInstance::OnEnable()
{
    // Removing first keeps a handler that is still registered from being added twice.
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &CameraSettingsInstance::UpdateCameraSettings);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &CameraSettingsInstance::UpdateCameraSettings);
    ResetAndUpdate();
}

void CameraSettingsInstance::Start()
{
    // Applies everything again, so a manager that came up after OnEnable is still picked up.
    ResetAndUpdate();
}

void CameraSettingsInstance::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &CameraSettingsInstance::UpdateCameraSettings);
}

void CameraSettingsInstance::ResetAndUpdate()
{
    cam = GetComponent<Camera>();
    if (!cam) return;
    ResetCamera();
    UpdateCameraSettings();
}

void CameraSettingsInstance::UpdateCameraSettings()
{
    cam = GetComponent<Camera>();
    if (!cam) return;
    CameraSettings();
    // Must follow CameraSettings, which writes the profile's depth texture mode and would
    // otherwise overwrite the None set here.
    CameraShadows();
    FlareLayer();
    PostProcessing();
    AddAudioListener();
}

void CameraSettingsInstance::ResetCamera()
{
    Camera* camera = cam.get();
    if (!camera) return;
    // These values have to be read before Reset wipes them. The far plane is restored too, but
    // lasts only when no camera module replaces it just below.
    const CameraClearFlags clearFlags = camera->clearFlags();
    const Color background = camera->backgroundColor();
    const std::uint32_t cullingMask = camera->cullingMask();
    const float fieldOfView = camera->fieldOfView();
    const float farClip = camera->farClipPlane();
    const float nearClip = camera->nearClipPlane();
    const float depth = camera->depth();
    camera->Reset();
    camera->SetClearFlags(clearFlags);
    camera->SetBackgroundColor(background);
    camera->SetCullingMask(cullingMask);
    camera->SetFieldOfView(fieldOfView);
    camera->SetFarClipPlane(farClip);
    camera->SetNearClipPlane(nearClip);
    camera->SetDepth(depth);
    // Only these two steps are repeated. Calling UpdateCameraSettings here would recurse without
    // end while post-processing is off, since PostProcessing calls this method.
    CameraSettings();
    CameraShadows();
}

void CameraSettingsInstance::CameraSettings()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    // The leading :: picks the module class; inside this class the plain name means the method.
    const ::CameraSettings* settings = manager ? manager->GetModule<::CameraSettings>() : nullptr;
    Camera* camera = cam.get();
    if (!settings || !camera) return;
    camera->SetFarClipPlane(settings->FarClipDistance);
    camera->SetDepthTextureMode(settings->depthTexture);
    camera->SetAllowMSAA(settings->allowMSAA);
    camera->SetUseOcclusionCulling(settings->useOcclusionCulling);
    camera->SetAllowHDR(settings->allowHDR);
    camera->SetAllowDynamicResolution(settings->allowDynamicResolution);
}

void CameraSettingsInstance::CameraShadows()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    const ShadowModule* shadows = manager ? manager->GetModule<ShadowModule>() : nullptr;
    Camera* camera = cam.get();
    if (!shadows || !camera || shadows->shadows != ShadowQuality::Disable) return;
    camera->SetDepthTextureMode(DepthTextureMode::None);
}

void CameraSettingsInstance::FlareLayer()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    if (!manager) return;
    const FlareModule* flares = manager->GetModule<FlareModule>();
    // A profile without a flare module counts as wanting no flares, so an existing layer is
    // removed.
    const bool wanted = flares && (flares->sunFlareEnabled || flares->lightsFlareEnabled);
    ::FlareLayer* layer = GetComponent<::FlareLayer>();
    if (wanted && !layer) gameObject().AddComponent<::FlareLayer>();
    if (!wanted && layer) engine().DestroyImmediate(*layer);
}

void CameraSettingsInstance::PostProcessing()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    if (!manager) return;
    const PostProcessModule* module = manager->GetModule<PostProcessModule>();
    // A missing module is treated like disabled post-processing.
    if (!module || !module->postProcessEnabled) ResetCamera();
}

void CameraSettingsInstance::AddAudioListener()
{
    if (GetComponent<AudioListener>() || AlreadyAudioListener()) return;
    gameObject().AddComponent<AudioListener>();
}

bool CameraSettingsInstance::AlreadyAudioListener() const
{
    return engine().FindObjectOfType<AudioListener>() != nullptr;
}
