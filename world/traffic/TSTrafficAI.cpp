/*
 * Steers and brakes one traffic car along its route by claiming road points ahead of it. Step runs
 * the cycle: it aims at the current waypoint, then GetBrake moves a cursor (`nextPathIndex`,
 * `previousWaypointCurve`, `currenPoint`) along, reserving points until its reach is covered or
 * one can't be had, and CheckIfNeedsToBrake turns the distance to that obstacle into braking. The
 * inputs go out through OnUpdateAI. `nextCarSpeedSqr`, left over from one step, shapes the
 * stopping distance of the next. InitializeMe has to run before, because it sets the car's half
 * sizes and the deceleration `c`.
 */
#include "world/traffic/TSTrafficAI.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "world/traffic/TSNavigation.h"
#include "world/traffic/TrafficHierarchy.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTouchingDistance = 0.0001f;   // a blocked point at or behind the front counts as this close
}  // namespace

Event<TSTrafficAI*>& TSTrafficAI::TrafficCarEnabled()
{
    static Event<TSTrafficAI*> event;
    return event;
}

// Sets the values the driving relies on; Step calls it when `navigation` is still missing. `c` is
// the braking deceleration, 0.4 g or about 3.92 m/s², which makes the stopping distance from 10
// m/s 100 / 7.85, or about 12.7 m.
void TSTrafficAI::InitializeMe()
{
    simplePhysicsBehaviour = GetComponent<ZAVInputGetTrafficAILow>();
    if (simplePhysicsBehaviour) simplePhysics = simplePhysicsBehaviour->basicPhysics;   // one mode for both
    if (!navigation) navigation = GetComponent<TSNavigation>();
    halfCarWidth = carWidth * 0.5f;
    halfCarDepth = carDepth * 0.5f;
    c = 0.4f * kGravity;
    const Vector3 forward = transform().forward();
    frontPoint = transform().position() + forward * halfCarDepth;
    rearPoint = transform().position() - forward * halfCarDepth;
    BuildPlayerSensor();
    brakeSpeeds.reserve(kMaxBrakeSpeeds);
    savedConstraints.reserve(kSavedBodies);
    // A car painted whenever it is enabled paints its own copies of the body meshes; taking them now spares its
    // first paint the copying.
    if (customPaint || TrafficColors.empty()) return;
    for (MeshRenderer* part : carPartsToPaint) {
        if (MeshFilter* filter = part ? part->gameObject().GetComponent<MeshFilter>() : nullptr) filter->mesh();
    }
}

// A box trigger ahead of the car on "DetectPlayer"; GetBrake stretches it to the stopping distance.
void TSTrafficAI::BuildPlayerSensor()
{
    if (playerSensor) return;
    GameObject& sensor = engine().CreateGameObject("PlayerSensor", transform());
    const int layer = engine().layers().NameToLayer("DetectPlayer");
    if (layer >= 0) sensor.SetLayer(layer);
    playerSensor = &sensor.AddComponent<BoxCollider>();
    playerSensor->SetIsTrigger(true);
    playerSensor->SetSize({carWidth * playerSensorWidthMultiplier, carHeight, minPlayerSensorLenght});
    // Centred at half its length, so the box starts at the car's origin and reaches forward only.
    // GetBrake keeps to this when it changes the length.
    playerSensor->SetCenter({0.0f, carHeight * 0.5f, minPlayerSensorLenght * 0.5f});
}

void TSTrafficAI::OnTriggerEnter(Collider& other)
{
    if (!other.gameObject().CompareTag(playerTag)) return;
    players.push_back(Ref<Collider>(other));
    fullStop = true;
}

void TSTrafficAI::OnTriggerExit(Collider& other)
{
    if (!other.gameObject().CompareTag(playerTag)) return;
    std::erase_if(players, [&](const Ref<Collider>& player) { return player == &other; });
    fullStop = false;
    playerDetected = false;
}

// Returns the room left before the nearest player: the largest float if there is none or the way
// is clear, 0 for one who is very close or heading towards the car, otherwise a distance taken
// from the cast. Dead references are dropped first, since a player can be destroyed while on the
// list.
float TSTrafficAI::NearestPlayerDistance()
{
    constexpr float kFar = std::numeric_limits<float>::max();
    std::erase_if(players, [](const Ref<Collider>& player) { return !player; });
    Collider* nearest = nullptr;
    float nearestSqr = kFar;
    for (const Ref<Collider>& player : players) {
        const float sqr = (player->transform().position() - transform().position()).sqrMagnitude();
        if (sqr < nearestSqr) {
            nearestSqr = sqr;
            nearest = player.get();
        }
    }
    if (!nearest) return kFar;
    const Vector3 from = transform().position();
    const Vector3 towards = currenPoint ? currenPoint->point + navigation->pointOffset : frontPoint;
    const Vector3 way = towards - from;
    const float length = OptimizedBehaviour ? minPlayerSensorLenght : way.magnitude();
    const Vector3 direction = way.sqrMagnitude() > 1e-6f ? way.normalized() : transform().forward();
    const float radius = std::max(halfCarWidth, 0.7f);
    const Vector3 low = from + Vector3::up() * radius;
    const Vector3 high = from + Vector3::up() * std::max(radius, carHeight - radius);
    RaycastHit hit;
    const std::uint32_t mask = LayerBit(nearest->gameObject().layer());
    if (!Physics::CapsuleCast(engine(), low, high, radius, direction, hit, length, mask, QueryTriggerInteraction::Ignore)) {
        // A cast can miss a collider that already overlaps its start, so closeness alone counts as
        // contact here.
        if (nearestSqr <= (carDepth * 0.5f + lengthMargin) * (carDepth * 0.5f + lengthMargin)) return 0.0f;
        playerDetected = false;
        return kFar;
    }
    if (!hit.collider || &hit.transform()->root() != &nearest->transform().root()) {
        playerDetected = false;
        return kFar;
    }
    const float dot = Vector3::Dot(transform().forward(), nearest->transform().root().forward());
    if (dot < 0.5f) PlayerDetectedEffects();
    else playerDetected = false;
    if (dot < 0.0f) return 0.0f;
    // A player facing partly aside counts as nearer: a hit at 10 m with a dot of 0.6 gives 6 m.
    return hit.distance * std::min(dot, 1.0f);
}

// The horn sounds at random intervals while the player is in the way: the first detection after an interval
// draws the next one and stays quiet, the detections inside it honk.
void TSTrafficAI::PlayerDetectedEffects()
{
    const double now = engine().time().time();
    if (now - lastHornTime > hornInterval) {
        playerDetected = false;
        hornInterval = engine().random().Range(minplayerDetectedSoundTime, maxplayerDetectedSoundTime);
        lastHornTime = now;
        return;
    }
    playerDetected = true;
}

// Enabling restores the bodies and paints the car before the event is raised, so listeners meet a
// finished car. Disabling sends zero inputs to the controller, then freezes the bodies, and
// deactivates the object last.
void TSTrafficAI::Enable(bool flag)
{
    crashed = false;
    if (flag) {
        SetEnabled(true);
        gameObject().SetActive(true);
        if (simplePhysicsBehaviour) simplePhysicsBehaviour->SetEnabled(true);
        RestoreBodies();
        if (!customPaint) ApplyPaintToCarBody();
        TrafficCarEnabled().Raise(this);
        return;
    }
    steering = brake = throttle = 0.0f;
    forceRealPhysics = false;
    if (simplePhysicsBehaviour) simplePhysicsBehaviour->ResetState();
    OnUpdateAI.Raise(0.0f, 0.0f, 0.0f, 0.0f, isUpSideDown, Vector3::zero(), false);
    FreezeBodies();
    if (navigation) navigation->TurnOffTurningLights();
    gameObject().SetActive(false);
}

void TSTrafficAI::ApplyPaintToCarBody()
{
    if (TrafficColors.empty()) return;
    const Color picked = TrafficColors[std::size_t(engine().random().Range(0, static_cast<int>(TrafficColors.size())))];
    myColor = Color(picked.r, picked.g, picked.b, last_alphaValue);
    RuntimePaint(myColor);
}

void TSTrafficAI::ApplyPaintToCarBody(Color colour)
{
    myColor = colour;
    RuntimePaint(Color(colour.r, colour.g, colour.b, last_alphaValue));
}

void TSTrafficAI::PaintAlphaValue(float alpha)
{
    last_alphaValue = alpha;
    myColor.a = alpha;
    RuntimePaint(myColor);
}

void TSTrafficAI::RuntimePaint(Color colour)
{
    for (MeshRenderer* part : carPartsToPaint) {
        MeshFilter* filter = part ? part->gameObject().GetComponent<MeshFilter>() : nullptr;
        std::shared_ptr<Mesh> mesh = filter ? filter->mesh() : nullptr;
        if (!mesh) continue;
        mesh->FillColors(colour);
        alreadyPainted = true;
    }
}

// Saves each body's constraints for RestoreBodies. The two have to alternate: a second freeze
// without a restore would save FreezeAll as the state to go back to.
void TSTrafficAI::FreezeBodies()
{
    savedConstraints.clear();
    TrafficHierarchy::ForEachInChildren<Rigidbody>(gameObject(), true, [this](Rigidbody& body) {
        savedConstraints.push_back({&body, body.constraints()});
        body.SetConstraints(RigidbodyConstraints::FreezeAll);
    });
}

void TSTrafficAI::RestoreBodies()
{
    for (const SavedConstraints& saved : savedConstraints) {
        if (saved.body) saved.body->SetConstraints(saved.constraints);
    }
    savedConstraints.clear();
}

void TSTrafficAI::OnCloserRangeMethod()
{
    if (debug) engine().log().Info("OnCloserRangeMethod");
    if (!simplePhysics || forceRealPhysics) return;
    simplePhysics = false;
    if (simplePhysicsBehaviour) simplePhysicsBehaviour->ChangeToBasicPhysics(false, vehicleIsBlockedSimplePhysics);
}

void TSTrafficAI::OnFarRangeMethod()
{
    if (debug) engine().log().Info("OnFarRangeMethod");
    if (simplePhysics || forceRealPhysics) return;
    simplePhysics = true;
    if (simplePhysicsBehaviour) simplePhysicsBehaviour->ChangeToBasicPhysics(true, false);
}

// Runs one step each time `fixedFixed` has been set. The speed starts from the last known one, so
// it keeps that value when no listener fills it in.
void TSTrafficAI::FixedUpdate()
{
    if (!fixedFixed || !navigation) return;
    fixedFixed = false;
    float speed = _carSpeed;
    UpdateCarSpeed.Raise(speed);
    Step(speed, engine().time().fixedDeltaTime());
}

void TSTrafficAI::Step(float speed, float frameSeconds)
{
    if (!navigation) InitializeMe();
    if (!navigation || !navigation->waypoints || navigation->waypoints->empty()) return;
    _carSpeed = speed;
    const Vector3 forward = transform().forward();
    frontPoint = transform().position() + forward * halfCarDepth;
    rearPoint = transform().position() - forward * halfCarDepth;
    // The clamp makes the distance grow faster than the speed: at 30 the factor is 30 / 150 = 0.2,
    // which adds 6 x LOOKAHEAD_FACTOR, and at 15 or less it stays at 0.1.
    _lookAheadDistance = LOOKAHEAD_CONST + speed * LOOKAHEAD_FACTOR * Mathf::Clamp(speed / 150.0f, 0.1f, 1.0f);

    const auto& points = *navigation->waypoints;
    const int last = static_cast<int>(points.size()) - 1;
    const Vector3 target = points[std::size_t(std::clamp(navigation->currentWaypoint, 0, last))].point + navigation->pointOffset;
    const Vector3 previous =
        points[std::size_t(std::clamp(navigation->previousWaypointSteer, 0, last))].point + navigation->pointOffset;
    steering = GetSteering(target, previous);
    targetPoint = target;
    const float b = GetBrake();
    if (simplePhysics) {
        // A brake request restarts the wait. Until `waitBeforeMovingAgain` seconds have passed
        // without one, the brake builds up and the throttle runs down, each by 1 per second; after
        // that both go the other way.
        if (b > 0.0f) waitBeforeMovingAgainCounter = 0.0f;
        const bool holding = waitBeforeMovingAgainCounter < waitBeforeMovingAgain;
        if (holding) waitBeforeMovingAgainCounter += frameSeconds;
        throttle = Mathf::Clamp01(throttle + (holding ? -frameSeconds : frameSeconds));
        brake = Mathf::Clamp01(brake + (holding ? frameSeconds : -frameSeconds));
    } else {
        // Near the limit the wanted throttle falls off: with a MAXSPEED of 20, a speed of 22 gives
        // 0.9 and 40 gives 0. Results of 1 and more become 2, which just lets the throttle rise to
        // its clamp at 1. `brake` still holds the last step's value here, so the throttle is
        // released one step after braking starts.
        accelResult = speed < MAXSPEED - 2.0f ? 1.0f : 2.0f - speed / MAXSPEED;
        inputTorque = (brake != 0.0f || accelResult < 0.0f) ? 0.0f : (accelResult < 1.0f ? accelResult : 2.0f);
        throttle += inputTorque > throttle ? frameSeconds / throttleTime : -frameSeconds / throttleReleasetime;
        brake = Mathf::Clamp01(b);
        throttle = Mathf::Clamp01(throttle);
        UpSideDownCheck(frameSeconds);
    }
    if (!forceRealPhysics) OnUpdateAI.Raise(steering, brake, throttle, _carSpeed, isUpSideDown, targetPoint, playerDetected);
}

// Aims at a point on the segment chosen by the look-ahead distance instead of at the waypoint
// itself. With a segment of 10, a `relativeWPosMagnitude` of 12 and a look-ahead of 5, t is |5 -
// 2| / 10 = 0.3, three tenths of the way from `previous`.
float TSTrafficAI::GetSteering(Vector3 target, Vector3 previous)
{
    Vector3 steerAt = target;
    if (!std::isnan(previous.sqrMagnitude())) {
        const float seg = Vector3::Distance(target, previous);
        if (seg > 0.0f) {
            const float relative = navigation ? navigation->relativeWPosMagnitude : 0.0f;
            const float t = std::min(std::abs((_lookAheadDistance - (relative - seg)) / seg), 1.0f);
            steerAt = previous + (target - previous) * t;
        }
    }
    const Vector3 local = transform().InverseTransformPoint(steerAt);
    float x = local.x + myLaneOffset;
    // A target close by or behind counts as 2 m ahead, so the steering stays bounded while the car
    // passes it.
    const float z = std::max(local.z, 2.0f);
    if (OptimizedBehaviour) {
        if (std::abs(x) < 0.1f) x = 0.0f;
        return Mathf::Clamp(x / std::max(z, 0.1f), -1.0f, 1.0f);
    }
    return x / std::sqrt(x * x + z * z);
}

// Works out two distances: to slow down to the speed of what is ahead, and to stop completely. At
// 10 m/s with a `nextCarSpeedSqr` of 25 the first is 75 / 7.85, about 9.6 m, and the second about
// 12.7 m, before the margins.
void TSTrafficAI::StoppingDistances()
{
    const float speedSqr = currentSpeedSqr();
    if (nextConnectorInstance && nextConnectorInstance->remainingGreenLightTime != -1.0f) {
        distanceToRun = nextConnectorInstance->remainingGreenLightTime * _carSpeed;
        const float toClear = nextConnectorInstance->points.empty()
                                  ? nextConnectorInstance->totalDistance
                                  : Vector3::Distance(frontPoint, nextConnectorInstance->points.front().point) +
                                        nextConnectorInstance->totalDistance;
        // A green light that ends too soon counts as something standing still ahead: 3 s at 10 m/s
        // covers 30 m, not enough for 15 m to the connector and 20 m through it. A time of -1 sets
        // no such limit.
        if (distanceToRun < toClear) nextCarSpeedSqr = 0.0f;
    }
    maxLockaheadDistance = std::max(0.0f, (speedSqr - nextCarSpeedSqr) / (2.0f * c)) + lengthMargin;
    maxLockaheadDistanceFullStop = std::max(0.0f, speedSqr / (2.0f * c)) + lengthMargin + halfCarDepth;
}

// Uses the lane the reservation cursor has reached, so the car already slows for a lower limit
// ahead. Limits are in km/h, hence the 3.6; for an unknown lane the previous MAXSPEED stands in.
void TSTrafficAI::GetMaxSpeed()
{
    const auto& path = navigation->nextTrackPath;
    int laneIndex = navigation->currentLane;
    if (!path.empty() && nextPathIndex >= 0 && nextPathIndex < static_cast<int>(path.size())) {
        laneIndex = path[std::size_t(nextPathIndex)].nextLane;
    }
    const TSLaneInfo* info = navigation->Lane(laneIndex);
    const float laneLimit = info ? info->maxSpeed / 3.6f : MAXSPEED;
    MAXSPEED = std::min(laneLimit, navigation->currentMaxSpeed / 3.6f);
}

// Adds up separate reasons to brake in `returningValue`; a sum of 1 or more is full braking.
// StoppingDistances goes first because the corner check, the player check and the reach below use
// its distances. When the cursor can't advance, the sum so far is returned unclamped, and Step
// clamps it or only tests whether it is positive.
float TSTrafficAI::GetBrake()
{
    returningValue = 0.0f;
    StoppingDistances();
    sqrMaxLockaheadDistance = maxLockaheadDistanceFullStop * maxLockaheadDistanceFullStop;
    if (!simplePhysics) {
        GetMaxSpeed();
        segDistance = std::max(segDistance, 0.0f);
        if (playerSensor && !staticPlayerSensorLenght) {
            const float length = std::max(minPlayerSensorLenght, maxLockaheadDistanceFullStop * playerSensorLengthMultiplier);
            playerSensor->SetSize({playerSensor->size().x, playerSensor->size().y, length});
            playerSensor->SetCenter({0.0f, playerSensor->center().y, length * 0.5f});
        }
        GetBrakeForCorners();
        if (fullStop) {
            playerDistance = NearestPlayerDistance();
            const float f = maxLockaheadDistanceFullStop * playerSensorLengthMultiplier;
            // Adds nothing at 2 m beyond the stopping distance, 0.5 at 1 m beyond, and full
            // braking from that distance inwards.
            if (playerDistance < f + 2.0f) returningValue += 1.0f - 0.5f * (playerDistance - f);
        }
    }
    bool stillMine = true;
    const bool cursorHeldByCar = currenPoint && currenPoint->IsHeldByCar();
    // Behind another car the shorter distance for matching its speed is enough; a light, a block
    // or a free road needs room for a full stop.
    const float reach = reservePointDistanceMultiplier *
                            std::max(carDepth, cursorHeldByCar ? maxLockaheadDistance : maxLockaheadDistanceFullStop) +
                        minBrakingDistRoadblock;
    // Goes on until the reach is covered and at least three points are held, or until a point
    // can't be claimed.
    while (stillMine && (segDistance <= reach || navigation->reservedPoints.size() < 3)) {
        const double now = engine().time().time();
        if (navigation->overTaking && now - changeLaneTime > 1.0) {
            changeLaneTime = now;
            navigation->LaneChange(false);
        }
        const bool advanced = navigation->nextTrackPath.empty() ? AdvanceWithoutPath() : GetCurrentPoint();
        if (!advanced) return returningValue;
        if (!simplePhysics) {
            if (MAXSPEED == 0.0f) returningValue += 1.0f;
            const float cap = navigation->overTaking ? 1.2f * MAXSPEED : MAXSPEED;
            // Overtaking allows 20% over the limit, but the braking is measured from the limit
            // itself: 24 m/s against 20 adds 0.8.
            if (_carSpeed >= cap) returningValue += (_carSpeed - MAXSPEED) / 5.0f;
        }
        TryToReservePoint(stillMine);
    }
    CheckIfNeedsToBrake(stillMine);
    // An overtaking car counts its points downwards, so a low index means the lane it borrows is
    // running out.
    if (navigation->overTaking && previousWaypointCurve <= 24) returningValue += 1.0f;
    return Mathf::Clamp01(returningValue);
}

bool TSTrafficAI::AdvanceWithoutPath()
{
    std::vector<TSPoints>* points = navigation->lastWaypoints;
    if (!points || previousWaypointCurve < 0 || previousWaypointCurve >= static_cast<int>(points->size())) return false;
    currenPoint = &(*points)[std::size_t(previousWaypointCurve)];
    currentLaneIndex = navigation->lastLaneIndex;
    currentConnectorIndex = navigation->lastConnectorIndex;
    return true;
}

// Enters the first point of the path entry at `nextPathIndex` (a connector when `atConnector`).
void TSTrafficAI::EnterPathEntry(bool atConnector)
{
    const auto& path = navigation->nextTrackPath;
    const TSNavigation::TSNextLaneSelection& entry = path[std::size_t(nextPathIndex)];
    previousWaypointCurve = 0;
    currentLaneIndex = entry.nextLane;
    if (atConnector) {
        currentConnector = navigation->Connector(entry.nextLane, entry.nextConnector);
        currentConnectorIndex = entry.nextConnector;
        currenPoint = currentConnector && !currentConnector->points.empty() ? &currentConnector->points.front() : nullptr;
        nextConnectorInstance = nullptr;
        return;
    }
    // Entering a lane ends the claim on the connector before it: the flag is cleared, so the next
    // connector is reserved afresh, and the front of `reservedConnectors` is released.
    reservedConnector = false;
    TSLaneInfo* info = navigation->Lane(entry.nextLane);
    currenPoint = info && !info->points.empty() ? &info->points.front() : nullptr;
    currentConnector = nullptr;
    currentConnectorIndex = -1;
    if (!navigation->reservedConnectors.empty()) {
        navigation->UnReserveNearConnectorPoints(*navigation->reservedConnectors.front());
        navigation->reservedConnectors.pop_front();
    }
    const std::size_t after = std::size_t(nextPathIndex) + 1;
    nextConnectorInstance =
        after < path.size() && path[after].isConnector ? navigation->Connector(path[after].nextLane, path[after].nextConnector)
                                                       : nullptr;
}

// Puts the cursor on the point at `previousWaypointCurve`, moving to the next path entry when the
// current one is used up. Lanes and connectors have to alternate in the path, because the kind of
// the next entry is taken for granted. False means there is no point to go on to. `currenPoint`
// points into the road graph's vectors, which must not be resized meanwhile.
bool TSTrafficAI::GetCurrentPoint()
{
    const auto& path = navigation->nextTrackPath;
    if (nextPathIndex < 0 || nextPathIndex >= static_cast<int>(path.size())) return false;
    const TSNavigation::TSNextLaneSelection& entry = path[std::size_t(nextPathIndex)];
    const bool lastEntry = std::size_t(nextPathIndex) + 1 >= path.size();
    if (entry.isConnector) {
        TSLaneConnector* connector = navigation->Connector(entry.nextLane, entry.nextConnector);
        if (!connector) return false;
        if (previousWaypointCurve < static_cast<int>(connector->points.size())) {
            currenPoint = &connector->points[std::size_t(std::max(0, previousWaypointCurve))];
            currentConnector = connector;
            currentLaneIndex = entry.nextLane;
            currentConnectorIndex = entry.nextConnector;
            nextConnectorInstance = nullptr;
            return true;
        }
        if (lastEntry) return false;
        ++nextPathIndex;
        EnterPathEntry(false);
        return currenPoint != nullptr;
    }
    TSLaneInfo* info = navigation->Lane(entry.nextLane);
    if (!info) return false;
    const int count = static_cast<int>(info->points.size());
    if (previousWaypointCurve < count) {
        currenPoint = &info->points[std::size_t(std::max(0, previousWaypointCurve))];
        currentConnector = nullptr;
        currentConnectorIndex = -1;
        currentLaneIndex = entry.nextLane;
        const std::size_t after = std::size_t(nextPathIndex) + 1;
        nextConnectorInstance = after < path.size() && path[after].isConnector
                                    ? navigation->Connector(path[after].nextLane, path[after].nextConnector)
                                    : nullptr;
        if (nextConnectorInstance) {
            const TSLaneInfo* target = navigation->Lane(nextConnectorInstance->nextLane);
            // An estimate from the share of points left: at point 75 of 100 on a 200 m lane, 50 m
            // remain.
            const float rest = info->totalDistance * (1.0f - static_cast<float>(previousWaypointCurve) / static_cast<float>(count));
            if (target && target->totalOcupation < target->maxTotalOcupation && rest < minConnectorRequestDistance) {
                // A car standing at a point another car holds doesn't ask, so a queue doesn't call
                // for the junction from its back.
                if (_carSpeed > 0.01f || !currenPoint->IsHeldByCar()) nextConnectorInstance->isRequested = true;
            } else if (!nextConnectorInstance->isReserved) {
                nextConnectorInstance->isRequested = false;
            }
        }
        return true;
    }
    if (lastEntry) return false;
    ++nextPathIndex;
    EnterPathEntry(true);
    return currenPoint != nullptr;
}

bool TSTrafficAI::PointIsMine(const TSPoints& point) const
{
    return navigation && point.IsHeldBy(navigation->myID);
}

// Claims the cursor's point and moves on, or sets `stillMine` to false and leaves the cursor on
// the obstacle for CheckIfNeedsToBrake. A `reservationID` of 0 is a free point. With
// `ignoreTrafficLight`, a point held by a light or block is passed without being claimed.
void TSTrafficAI::TryToReservePoint(bool& stillMine)
{
    TSPoints* p = currenPoint;
    if (!p) {
        stillMine = false;
        return;
    }
    const int myID = navigation->myID;
    otherCarPresentInJunction = false;
    const bool ignoreLight = ignoreTrafficLight && p->IsHeldByLightOrBlock();
    if ((p->reservationID != 0 && p->reservationID != myID) || !stillMine) {
        if (!ignoreLight) {
            stillMine = false;
            return;
        }
    }
    if (!ignoreLight) p->TryReserve(myID, this);
    if (currentConnector) {
        const float toClear = (currentConnector->points.empty()
                                   ? 0.0f
                                   : Vector3::Distance(frontPoint, currentConnector->points.front().point)) +
                              currentConnector->totalDistance;
        const float remaining = currentConnector->remainingGreenLightTime;
        // The speed counts as at least 10 m/s, or a car waiting at the light could not start: 3 s
        // then stands for 30 m even from a standstill.
        const bool canPass = remaining == -1.0f || remaining * std::max(_carSpeed, 10.0f) > toClear;
        const bool go = canPass || ignoreTrafficLight;
        if (go && !reservedConnector) {
            reservedConnector = navigation->ReserveNearConnectorPoints(*currentConnector, currentLaneIndex, previousWaypointCurve);
        }
        bool isFromSameLane = true;
        if (!(go && reservedConnector) ||
            !navigation->ReserveNearConnectorPoints(*p, *currentConnector, currentLaneIndex, isFromSameLane)) {
            // The point was claimed just above; giving it back leaves it to others while this car
            // waits for the junction.
            p->ReleaseIfHeldBy(myID);
            stillMine = false;
            if (go && reservedConnector && !isFromSameLane) otherCarPresentInJunction = true;
            return;
        }
    }
    if (!ignoreLight && !PointIsMine(*p)) {
        stillMine = false;
        return;
    }
    // The way is clear here, so the next stopping distance is worked out for a full stop.
    nextCarSpeedSqr = 0.0f;
    navigation->reservedPoints.push_back({previousWaypointCurve, currentLaneIndex, currentConnector ? currentConnectorIndex : -1});
    if (!simplePhysics) CheckPointSpeed(*p);
    segDistance += p->distanceToNextPoint;
    previousWaypointCurve += navigation->overTaking ? -1 : 1;
}

// Notes points slower than MAXSPEED, which GetBrakeForCorners checks again each step. One within
// the stopping distance adds full braking at once if the car is too fast for it.
void TSTrafficAI::CheckPointSpeed(TSPoints& point)
{
    const float limit = point.maxSpeedLimit / 3.6f;
    if (limit >= MAXSPEED || brakeSpeeds.size() >= kMaxBrakeSpeeds) return;
    const float sqr = (point.point - frontPoint).sqrMagnitude();
    brakeSpeeds.push_back({sqr, &point});
    if (sqr < sqrMaxLockaheadDistance && _carSpeed > limit) returningValue += 1.0f;
}

// Distances here are squared, to match `sqrMaxLockaheadDistance`. Driving at 15 m/s towards a 10
// m/s point adds 1. Entries are dropped once the car no longer holds their point, after being
// counted a last time.
void TSTrafficAI::GetBrakeForCorners()
{
    for (TSBrakeSpeeds& entry : brakeSpeeds) {
        entry.distance = (entry.point->point - frontPoint).sqrMagnitude();
        const float limit = entry.point->maxSpeedLimit / 3.6f;
        if (entry.distance < sqrMaxLockaheadDistance && _carSpeed > limit) returningValue += (_carSpeed - limit) / 5.0f;
    }
    std::erase_if(brakeSpeeds, [&](const TSBrakeSpeeds& entry) { return !PointIsMine(*entry.point); });
}

// Negative for a point behind the front and within `carDepth` sideways, such as one under the car:
// 3 m back and 1 m aside gives about -3.2. Points farther aside stay positive.
float TSTrafficAI::DistanceFromFront(Vector3 at) const
{
    const Vector3 offset = at - frontPoint;
    const Vector3 forward = transform().forward();
    const float along = Vector3::Dot(offset, forward);
    const float side = (offset - forward * along).magnitude();
    const float d = offset.magnitude();
    return (along < 0.0f && side <= carDepth) ? -d : d;
}

void TSTrafficAI::CheckIfNeedsToBrake(bool stillMine)
{
    TSPoints* p = currenPoint;
    if (!p) return;
    if ((p->IsFree() || PointIsMine(*p)) && stillMine && !fullStop) return;
    float d = DistanceFromFront(p->point + navigation->pointOffset);
    if (otherCarPresentInJunction) d -= lengthMarginJunctions;
    const float speedSqr = currentSpeedSqr();
    const float fullStopDistance = std::max(0.0f, speedSqr / (2.0f * c));
    bool consider = true;
    TSTrafficAI* other = p->carwhoReserved;
    if (other && other != this && !fullStop) {
        nextCarSpeedSqr = other->nextCarSpeedSqr;
        const TSNavigation* otherNav = other->NavigateToWaypoints();
        // A car from another lane that isn't heading the same way offers no speed to match, so it
        // is treated as standing still.
        const bool facing = Vector3::Dot(transform().forward(), other->transform().forward()) <= 0.0f;
        if (facing && otherNav && otherNav->lastLane != navigation->currentLane) {
            nextCarSpeedSqr = 0.0f;
            maxLockaheadDistance = fullStopDistance + lengthMargin;
        }
        if (other->earlyBrakePoint) {
            nextCarSpeedSqr = 0.0f;
            maxLockaheadDistance = fullStopDistance + minDistanceToOvertake * 0.5f;
        }
        const double now = engine().time().time();
        if (navigation->overTaking && now - changeLaneTime > 1.0) {
            changeLaneTime = now;
            navigation->LaneChange(false);
            returningValue = 1.0f;
            return;
        }
        if (otherNav && otherNav->overTaking) {
            returningValue = 1.0f;
            return;
        }
        d = std::min(d, Vector3::Distance(other->RearPoint(), frontPoint));
        consider = nextCarSpeedSqr < speedSqr && d < maxLockaheadDistance + lengthMargin;
    } else {
        nextCarSpeedSqr = 0.0f;
    }
    CheckChangeLane(*p, consider, d);
    if (!navigation->changingLane) {
        earlyBrakePoint =
            p->IsHeldByLightOrBlock() && (!currentConnector || !currentConnector->connectorReservedByTrafficLight);
    }
    const float limit = maxLockaheadDistance + (earlyBrakePoint ? minBrakingDistRoadblock : 0.0f);
    if (OptimizedBehaviour) {
        const float signedSqr = d * std::abs(d);
        if (signedSqr >= limit * limit && !fullStop) return;
        if (PointIsMine(*p) && stillMine) return;
        const float gap = std::max(lengthMargin, maxLockaheadDistance);
        returningValue += (gap * gap) / std::max(signedSqr, kTouchingDistance);
        if (signedSqr <= lengthMargin * lengthMargin) returningValue = 1.0f;
        return;
    }
    if (d >= limit && !fullStop) return;
    if (PointIsMine(*p) && stillMine) return;
    // With a gap of 12 and a blocked point at 20 this adds 0.6, where the optimised branch adds
    // 0.36; nearer than the gap it is full braking. For a distance of zero or less
    // kTouchingDistance steps in, which avoids a division by zero and a negative result.
    returningValue += std::max(lengthMargin, maxLockaheadDistance) / (d <= 0.0f ? kTouchingDistance : d);
    if (d <= lengthMargin) returningValue = 1.0f;
}

// Tries to get round what blocks the lane, right side first. The time is noted before the attempt,
// so a failed one also has to wait for `timerForChangeLane`; a full stop skips both the timer and
// the distance check.
void TSTrafficAI::CheckChangeLane(TSPoints& blocked, bool consider, float d)
{
    if (!(blocked.reservationID != 0 || fullStop) || !consider || currentConnector) return;
    const double now = engine().time().time();
    if (!fullStop && !(d > minDistanceToOvertake && now - changeLaneTime > timerForChangeLane)) return;
    changeLaneTime = now;
    const TSLaneInfo* here = navigation->Lane(navigation->currentLane);
    if (!here || navigation->travelingOnConector) return;
    const int index = std::clamp(navigation->currentWaypoint, 0, static_cast<int>(here->points.size()) - 1);
    const TSPoints& q = here->points[std::size_t(index)];
    const bool blockerOvertaking = blocked.carwhoReserved && blocked.carwhoReserved->NavigateToWaypoints() &&
                                   blocked.carwhoReserved->NavigateToWaypoints()->overTaking;
    auto trySide = [&](int parallel, int link, bool right) {
        const TSLaneInfo* beside = navigation->Lane(link);
        if (parallel < 0 || !beside) return false;
        // Lanes running the same way see each other on opposite sides, so a neighbour that links
        // back on its other side allows a lane change. Lanes running against each other share the
        // same side, and there only overtaking is tried.
        const int back = right ? beside->laneLinkLeft : beside->laneLinkRight;
        const int same = right ? beside->laneLinkRight : beside->laneLinkLeft;
        if (back == navigation->currentLane) return navigation->LaneChange(right);
        if (!navigation->overTaking && same == navigation->currentLane && _carSpeed < MAXSPEED && !blockerOvertaking) {
            return navigation->OverTaking(right);
        }
        return false;
    };
    if (trySide(q.rightParalelLaneIndex, here->laneLinkRight, true)) return;
    trySide(q.leftParalelLaneIndex, here->laneLinkLeft, false);
}

void TSTrafficAI::UpSideDownCheck(float frameSeconds)
{
    const float roll = transform().localEulerAngles().z;
    // Angles run from 0 to 360, so this is a roll of more than 60 degrees one way or 50 the other.
    // A crashed car counts as well and is put up for respawn after the same time.
    if ((roll > 60.0f && roll < 310.0f) || crashed) {
        upSideDownTimer += frameSeconds;
        isUpSideDown = true;
        forcedRespawn = upSideDownTimer > respawnUpSideDownTime;
        return;
    }
    upSideDownTimer = 0.0f;
    isUpSideDown = false;
    forcedRespawn = false;
}
