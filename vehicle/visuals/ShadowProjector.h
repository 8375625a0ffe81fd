// The projector object under the driven car. It sets up the engine projector and the ZAV_Projector on its
// object, keeps them under the car, turned with its heading and stretched by its roll, fades the shadow as the
// car tilts towards vertical (k = 0 with the nose straight up or down), takes the shadow's reach and strength
// from the graphics profile, and gives the car its in-game shadowing. A dummy only sets the projectors up.
#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/material.h"
#include "platform/object.h"

class Projector;
class GameObject;
class ZAV_Projector;

class ShadowProjector : public Component {
public:
    bool IsDummyShadow = false;
    Ref<Projector> projector;
    Ref<ZAV_Projector> zav_projector;
    std::shared_ptr<Material> projMat;
    Ref<GameObject> _parent;   // the car this object hangs under
    float maxAspectRatio = 1.0f;
    float shadowIntensity = 1.0f;
    int _Light_rtID = 0;

    void UpdateProfiles();
    // The shadow strength for the car's tilt: 1 + 0.08 / 0.92 level, 0 with the nose vertical.
    static float TiltFade(const Vector3& carForward);
    // The aspect share for the car's roll: 1 - |right · up|, kept within 0.35..1 and 1 above 0.75.
    static float RollStretch(const Vector3& carRight);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void SetUpProjectors();
};
