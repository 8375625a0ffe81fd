// The blob-shadow plane of a garage display car. It starts as a child of the car; the first time the downward
// ray under the car finds the garage floor (layer 10) it settles 1 mm above it and leaves the car, living on
// beside it as a free object that the display car's physics shows and hides with the car. Until then it
// follows the car's heading (not its tilt) after each frame's updates. The garage, the thumbnail photographer
// and the wheel customization re-place it on demand.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class Rigidbody;

class ForceShadowPos : public Component {
public:
    static constexpr std::uint32_t kFloorLayerMask = 1u << 10;
    static constexpr float kRayLift = 1.0f;      // m above the body where the floor ray starts
    static constexpr float kRayLength = 10.0f;
    static constexpr float kOverFloor = 0.001f;  // m between the floor and the plane

    Ref<Rigidbody> _rigidbody;
    float y = 998.0f;   // height when no floor is found: far out of sight
    Vector3 localPos;
    Quaternion localrot = Quaternion::identity();
    Vector3 relativeDummyPos;
    Vector3 worldOriginPos;

    void CarStatusOnEnable();
    void CarStatusOnDisable();
    // Re-places the plane under the car without leaving it.
    void ForceShadowPlanePosition();
    // Puts the plane at the lowest point of the wheels' renderers.
    void ForceBottomPosition();
    Vector3 GetWorldOriginPos() const { return worldOriginPos; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void ApplyShadowPlanePosition();
    // The floor height under the body, or y without a floor; sets hit when the floor was found.
    float FloorHeight(const Rigidbody& body, bool& hit) const;
    void PlaceUnder(const Rigidbody& body, float height);
    void SettleOnFloor();
    bool HasParent() const;
};
