// The driver of one traffic car. Once per physics step it turns the route its TSNavigation keeps into a steering
// value towards a look-ahead point, a brake and a throttle. The brake comes from a forward reservation of road
// points: the car reserves the points ahead up to its stopping distance and, wherever it cannot (another car, a
// red light, a road block, a busy junction), brakes in proportion to how close that point is. It also brakes for
// curve limits, above the lane's speed, and for the player's car inside its sensor.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics_types.h"
#include "world/traffic/TSLaneInfo.h"

class TSNavigation;
class ZAVInputGetTrafficAILow;
class Collider;
class Rigidbody;
class MeshRenderer;
class BoxCollider;

class TSTrafficAI : public Component {
public:
    struct TSBrakeSpeeds {
        float distance = 0.0f;   // squared m from the front
        TSPoints* point = nullptr;
    };

    bool debug = false;
    bool OptimizedBehaviour = false;
    bool simplePhysics = false;   // true: the car glides kinematically
    ZAVInputGetTrafficAILow* simplePhysicsBehaviour = nullptr;
    float waitBeforeMovingAgain = 0.5f;
    bool forceRealPhysics = false;
    float throttleTime = 0.6f;
    float throttleReleasetime = 0.1f;
    float brakeTime = 0.6f;
    float brakeReleaseTime = 0.1f;
    float maxLockaheadDistance = 0.0f;
    float maxLockaheadDistanceFullStop = 0.0f;
    float LOOKAHEAD_FACTOR = 0.33f;
    float LOOKAHEAD_CONST = 2.0f;
    TSLaneInfo::VehicleType myVehicleType = TSLaneInfo::VehicleType::Default;
    float playerSensorWidthMultiplier = 1.05f;
    float minPlayerSensorLenght = 5.0f;
    float playerSensorLengthMultiplier = 1.0f;
    bool staticPlayerSensorLenght = false;
    float reservePointDistanceMultiplier = 2.5f;
    float minConnectorRequestDistance = 50.0f;
    float lengthMargin = 2.0f;
    float lengthMarginMin = 1.5f;
    float lengthMarginMax = 3.0f;
    float lengthMarginJunctions = 5.0f;
    std::string playerTag = "Player";
    bool reservedForEventTrigger = false;
    bool ignoreTrafficLight = false;
    float minDistanceToOvertake = 15.0f;
    float minBrakingDistRoadblock = 10.0f;
    float MAXSPEED = std::numeric_limits<float>::max();   // m/s
    float timerForChangeLane = 5.0f;
    float minplayerDetectedSoundTime = 0.2f;
    float maxplayerDetectedSoundTime = 0.5f;

    // Body paint: a random colour of TrafficColors each time the car is enabled, written into the vertex colours
    // of the painted parts' own mesh copies (the body shader tints by them).
    std::vector<Color> TrafficColors;
    std::vector<MeshRenderer*> carPartsToPaint;
    Color myColor{1.0f, 1.0f, 1.0f, 1.0f};
    float last_alphaValue = 1.0f;
    bool alreadyPainted = false;
    bool customPaint = false;

    bool crashed = false;
    float _lookAheadDistance = 0.0f;
    float _carSpeed = 0.0f;   // m/s
    float c = 0.4f * 9.81f;   // braking deceleration, m/s²
    bool playerDetected = false;
    float brake = 0.0f;
    float throttle = 0.0f;
    float steering = 0.0f;
    std::vector<Ref<Collider>> players;   // the player's colliders inside the sensor
    bool fullStop = false;   // the player is inside the sensor
    float playerDistance = std::numeric_limits<float>::max();   // the nearest player's distance along the sensor
    bool isUpSideDown = false;
    bool forcedRespawn = false;
    float upSideDownTimer = 0.0f;
    float respawnUpSideDownTime = 2.0f;   // the spawner's value
    float halfCarWidth = 0.0f;
    float halfCarDepth = 0.0f;
    float myLaneOffset = 0.0f;
    int currentLaneIndex = -1;
    int currentConnectorIndex = -1;
    Vector3 frontPoint;
    Vector3 rearPoint;
    bool otherCarPresentInJunction = false;
    bool earlyBrakePoint = false;
    bool fixedFixed = false;
    Vector3 targetPoint;
    float waitBeforeMovingAgainCounter = 0.0f;
    float accelResult = 0.0f;
    float inputTorque = 0.0f;
    float distanceToRun = 0.0f;
    float nextCarSpeedSqr = 0.0f;
    float returningValue = 0.0f;
    float sqrMaxLockaheadDistance = 0.0f;
    bool reservedConnector = false;
    bool vehicleIsBlockedSimplePhysics = false;
    float carDepth = 4.0f;
    float carWidth = 1.8f;
    float carHeight = 1.5f;
    static constexpr std::size_t kMaxBrakeSpeeds = 100;   // the corner speeds a car keeps ahead of it
    std::vector<TSBrakeSpeeds> brakeSpeeds;
    TSPoints* currenPoint = nullptr;
    TSLaneConnector* currentConnector = nullptr;
    TSLaneConnector* nextConnectorInstance = nullptr;
    int previousWaypointCurve = 0;
    float segDistance = 0.0f;
    int nextPathIndex = 0;
    int lane = -1;
    double changeLaneTime = -1.0e9;   // s of game time
    BoxCollider* playerSensor = nullptr;

    Event<> OnFarRange;
    Event<> OnCloserRange;
    Event<bool> OnTurnRight;
    Event<bool> OnTurnLeft;
    Event<float&> UpdateCarSpeed;
    Event<float, float, float, float, bool, Vector3, bool> OnUpdateAI;
    static Event<TSTrafficAI*>& TrafficCarEnabled();

    // Finds the navigation and adapter and takes the car's measures from `carDepth`/`carWidth`.
    void InitializeMe();
    void Enable(bool flag);
    void OnCloserRangeMethod();
    void OnFarRangeMethod();
    // One controller step at `speed` m/s (what the physics step runs once per rendered frame).
    void Step(float speed, float frameSeconds);

    TSNavigation* NavigateToWaypoints() const { return navigation; }
    float LookAheadDistance() const { return _lookAheadDistance; }
    float carSpeed() const { return _carSpeed; }
    float currentSpeedSqr() const { return _carSpeed * _carSpeed; }
    Vector3 FrontPoint() const { return frontPoint; }
    Vector3 RearPoint() const { return rearPoint; }
    bool IsUpSideDown() const { return isUpSideDown; }
    bool ForcedRespawn() const { return forcedRespawn; }
    void SetForcedRespawn(bool value) { forcedRespawn = value; }

    void ApplyPaintToCarBody();
    void ApplyPaintToCarBody(Color colour);
    virtual void PaintAlphaValue(float alpha);
    virtual void RuntimePaint(Color colour);

    float GetBrake();
    void StoppingDistances();
    void GetMaxSpeed();
    // Distance to the nearest player in the sensor along the way ahead (0 when it comes head-on or touches the
    // car, the largest float when it is not in the way); plays the horn timing when the player is in the way.
    float NearestPlayerDistance();
    float GetSteering(Vector3 target, Vector3 previous);

protected:
    void Update() override { fixedFixed = true; }
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    struct SavedConstraints {
        Ref<Rigidbody> body;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
    };

    TSNavigation* navigation = nullptr;
    static constexpr std::size_t kSavedBodies = 4;   // the car's body and towed carts, room kept up front
    std::vector<SavedConstraints> savedConstraints;   // the bodies' own constraints while the car is frozen
    double lastHornTime = -1.0e9;
    float hornInterval = 0.0f;

    void PlayerDetectedEffects();
    void FreezeBodies();
    void RestoreBodies();
    void BuildPlayerSensor();

    bool GetCurrentPoint();
    void TryToReservePoint(bool& stillMine);
    void CheckPointSpeed(TSPoints& point);
    void GetBrakeForCorners();
    void CheckIfNeedsToBrake(bool stillMine);
    void CheckChangeLane(TSPoints& blocked, bool consider, float d);
    void UpSideDownCheck(float frameSeconds);
    void EnterPathEntry(bool atConnector);
    bool AdvanceWithoutPath();
    bool PointIsMine(const TSPoints& point) const;
    float DistanceFromFront(Vector3 at) const;
};
