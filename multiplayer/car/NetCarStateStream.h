// The motion of a networked car. The owner sends its body's velocities and wheel values every 0.2 s and a full
// pose at least every 2 s; a remote copy takes the velocities, lets its own physics move the body between
// messages and removes the pose error of each full pose by a tenth per physics step. A remote car that hears
// nothing for 1 s of physics time freezes as a ghost until the next full pose; the owner freezes its copies
// while it cannot drive (background, interstitial, sector load). Respawns travel as one message.
#pragma once

#include "multiplayer/car/TickResult.h"
#include "platform/math.h"

class NetVehicleController;
class Rigidbody;

class NetCarStateStream {
public:
    static constexpr float kRespawnSpacing = 0.5f;   // s of game time between two respawns
    static constexpr float kRespawnLift = 3.0f;      // m
    static constexpr float kGhostTimeOut = 1.0f;     // s of physics time without news

    explicit NetCarStateStream(NetVehicleController& car) : car(car) {}

    float serverUpdateRate = 0.2f;
    float serverFullUpdateRate = 2.0f;
    float serverUpdateTime = 0.0f;
    float serverFullUpdateTime = 0.0f;
    float correctionOffsetSpeed = 0.1f;
    Vector3 posOffset;
    Vector3 rotOffsetAxis;
    float rotOffsetAngle = 0.0f;   // degrees in (-180, 180]
    Vector3 lastValidPosition;
    Vector3 lastValidRotation;     // Euler degrees
    float ghostModeTimeOut = kGhostTimeOut;
    double respawnTime = 0.0;
    TickResult tickResult;         // the owner's, reused for every send

    // One physics step of the owner: sends the state when it is due.
    void OwnerStep(float step);
    // One physics step of a remote copy: pose correction and the ghost time-out.
    void RemoteStep(float step);

    void UpdateVehicle(const TickResult& tick);
    void UpdateVehicleFull(const TickResult& tick, const Vector3& position, const Vector3& rotation);
    void PauseRigidbody(bool isKinematic, const Vector3& pos, const Quaternion& rot);
    void RespawnValidState();
    // The owner's respawn: lifted 3 m with a small random side step, heading kept; ignored within 0.5 s of the last.
    void DoRespawn();
    void ApplyRespawn(const Vector3& position, const Vector3& rotation);
    // The owner's freeze or unfreeze of its copies at its current pose.
    void SendPause(bool isKinematic);

private:
    void FillTick();
    Rigidbody* RemoteBody() const;

    NetVehicleController& car;
};
