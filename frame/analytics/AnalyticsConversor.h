// Conversions between the game's own values and the vocabulary of analytics and of the saved profile.
#pragma once

#include "frame/analytics/ManagerAnalytics.h"
#include "vehicle/car/GameplayCameraView.h"

class AnalyticsConversor {
public:
    // Interior use gives the interior camera, exterior-with-effects use the action camera; any other value,
    // including one no member names, gives the exterior camera.
    static GameplayCameraView GetCameraViewFromCameraUse(ManagerAnalytics::Camera_Use cameraUse)
    {
        switch (cameraUse) {
        case ManagerAnalytics::Camera_Use::interior: return GameplayCameraView::NewInteriorCamera;
        case ManagerAnalytics::Camera_Use::exterior_effects: return GameplayCameraView::Exterior_Effects;
        default: return GameplayCameraView::exterior;
        }
    }
    // Any other view, including one no member names, gives default_exterior.
    static ManagerAnalytics::Camera_Use GetCameraUseFromCameraView(GameplayCameraView view)
    {
        switch (view) {
        case GameplayCameraView::exterior: return ManagerAnalytics::Camera_Use::exterior;
        case GameplayCameraView::NewInteriorCamera: return ManagerAnalytics::Camera_Use::interior;
        case GameplayCameraView::Exterior_Effects: return ManagerAnalytics::Camera_Use::exterior_effects;
        }
        return ManagerAnalytics::Camera_Use::default_exterior;
    }
};
