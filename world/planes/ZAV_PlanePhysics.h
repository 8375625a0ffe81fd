// A scenery plane: a physics body that follows a closed path of markers by setting its own velocities every
// physics step (no flight model), one lap per turn given by its controller.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class GameObject;
class LightController;
class Rigidbody;
class WheelCollider;
class ZAV_PlanePathPoint;
class ZAV_PlanesController;
class ZAV_PlanesSFX;
class VertexPropPainter;

// Ties a physics wheel to the object that shows it; the same pair type serves both the direction
// wheels and the tractor wheels.
struct planeWheel {
    Ref<WheelCollider> wheelCollider;
    Ref<GameObject> wheelVisual;
};

// Works hand in hand with ZAV_PlanesController, which picks one plane at a time and starts it
// through BeginPlaneMovement. The controller moves on to another plane only when
// PlaneMovementCompleted is handed the plane it currently holds, so a call made for a different
// plane has no effect.
class ZAV_PlanePhysics : public Component {
public:
    Ref<Rigidbody> rb;
    Ref<GameObject> DetectNextPointTransform;
    Ref<ZAV_PlanesSFX> planeSFX;
    float LinearVelocityFactor = 0.5f;
    float AngularVelocityFactor = 0.5f;
    float AccelerationRate = 0.01f;
    std::vector<Ref<ZAV_PlanePathPoint>> Path;
    Vector3 MovementPrecisionLimit{0.3f, 0.3f, 0.3f};
    std::vector<planeWheel> directionWheels;
    float maxAngle = 90.0f;
    std::vector<planeWheel> tractorWheels;
    float MaxVelocity = 60.0f;
    Ref<LightController> staticLights;
    Ref<LightController> blinkingLights;
    Ref<GameObject> blobShadow;
    Ref<VertexPropPainter> vertexPainter;   // repaints the plane when it is put back at its stand

    Ref<ZAV_PlanePathPoint> nextPointData;
    int pathIndex = 0;
    // Current and target values are held separately for the linear and the angular factor. All
    // four start at zero, unlike the public settings above, which default to 0.5.
    float currentLinearVelocityFactor = 0.0f;
    float currentAngularVelocityFactor = 0.0f;
    float currentLinearVelocityFactorTarget = 0.0f;
    float currentAngularVelocityFactorTarget = 0.0f;
    float currentAccelerationRate = 0.0f;
    bool groundedWheels = true;
    // Starts equal to groundedWheels, so comparing the two before the first update shows no change
    // of ground contact.
    bool previousGroundedWheelsState = true;
    bool PointReached = false;
    Ref<ZAV_PlanesController> planesControllerRef;
    bool movementEnabled = false;
    Vector3 startingPosition;
    Quaternion startingRotation = Quaternion::identity();
    Vector3 closeDistance;
    Vector3 velocityDirection;
    float previousVelocityFactor = 0.0f;
    Vector3 DirectionVector;

    void BeginPlaneMovement(ZAV_PlanesController* controller);
    // The controller calls this on each plane it holds, not just the moving one, so it has to cope
    // with a plane that never began a lap.
    void StopPlaneMovement();
    ZAV_PlanePathPoint* GetNewTargetPosition(bool firstPoint);
    void ApplyForwardVelocity(const ZAV_PlanePathPoint& point, float time, float goForward);
    void ApplyTorqueToTurn(const ZAV_PlanePathPoint& point, float time);
    float ApplyWheelAngle(const Transform& targetPoint, float goForward);
    // Being const, it can't store its answer in groundedWheels; that is left to the caller.
    bool CheckIfWheelsGrounded() const;
    void UpdateWheelsPosition();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void SetLights(bool on);
    void Halt();
    void ApplyPointSettings(ZAV_PlanePathPoint& point);
    void UpdateSound();
    void UpdateWheels();
    Transform& Detector() const;
};
