/*
 * Keeps a car's motion in step between its owner and the other clients. On the owner, OwnerStep
 * sends short states at one rate and full ones at a slower or equal pace, since a full state can
 * only go out when a short one is due. On a remote copy, received states set the velocities at
 * once, while pose errors are stored as offsets that RemoteStep works off gradually. When states
 * stop coming, a countdown freezes the copy as a ghost, and the next full state wakes it.
 */
#include "multiplayer/car/NetCarStateStream.h"

#include "multiplayer/car/NetCarMessages.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/car/NetVehicleWheels.h"
#include "platform/engine.h"
#include "platform/physics_rigidbody.h"
#include "platform/random.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
// Compared with a squared length, so corrections stop below 0.00001 m.
constexpr float kNetCarStateStreamMinOffset = 1e-10f;   // squared metres
// Timers count down by the physics step; this much left counts as run out, so that a 0.2 s period of 0.02 s
// steps is ten steps despite the rounding of the sums.
constexpr float kNetCarStateStreamTimerSlack = 1e-5f;
}

void NetCarStateStream::OwnerStep(float step)
{
    serverUpdateTime -= step;
    serverFullUpdateTime -= step;
    // The full timer may already have run out here; it then waits for this one, and a full state
    // replaces the short one instead of being sent beside it.
    if (serverUpdateTime > kNetCarStateStreamTimerSlack) return;
    FillTick();
    NetCarState state{tickResult};
    if (serverFullUpdateTime <= kNetCarStateStreamTimerSlack) {
        Rigidbody& body = *car.mRigidbody;
        state.full = true;
        state.position = body.position();
        state.rotation = body.rotation().eulerAngles();
        serverFullUpdateTime = serverFullUpdateRate;
    }
    car.SendServerRpc(state.full ? NetCarCall::UpdateVehicle_ServerRpc_Full : NetCarCall::UpdateVehicle_ServerRpc_Short,
                      NetCarMessages::Encode(state));
    serverUpdateTime = serverUpdateRate;
}

// Without a vehicle controller the wheel values keep what they last held. With fewer than four
// wheels the missing spins are sent as 0, and the steering angle is that of wheel 0.
void NetCarStateStream::FillTick()
{
    Rigidbody& body = *car.mRigidbody;
    tickResult.velocity = body.velocity();
    tickResult.angularVelocity = body.angularVelocity();
    const Tarmic::VehicleController* controller = car.vehicleController.get();
    if (!controller) return;
    const auto& wheels = controller->wheelData();
    float spin[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < wheels.size() && i < 4; ++i) spin[i] = wheels[i].angularVelocity;
    tickResult.wheelAngularVelocity = Vector4(spin[0], spin[1], spin[2], spin[3]);
    tickResult.wheelSteerAngle = wheels.empty() ? 0.0f : wheels[0].steerAngle;
}

// Gives null on the owner's car, so the methods that apply received data do nothing there and
// cannot disturb the locally driven body.
Rigidbody* NetCarStateStream::RemoteBody() const
{
    if (car.IsOwner) return nullptr;
    return car.mRigidbody.get();
}

void NetCarStateStream::RemoteStep(float step)
{
    Rigidbody* body = RemoteBody();
    if (!body) return;
    if (posOffset.sqrMagnitude() >= kNetCarStateStreamMinOffset) {
        // Each step removes a fixed share of what is left, so the correction slows as it nears the
        // target: with a share of 0.1, an offset of 1 m moves 0.1 m, then 0.09 m. The share is not
        // scaled by the step length.
        const Vector3 s = posOffset * correctionOffsetSpeed;
        body->SetPosition(body->position() + s);
        posOffset -= s;
    }
    if (rotOffsetAngle != 0.0f) {
        body->SetRotation(body->rotation() * Quaternion::AngleAxis(rotOffsetAngle * correctionOffsetSpeed, rotOffsetAxis));
        rotOffsetAngle -= rotOffsetAngle * correctionOffsetSpeed;
    }
    // Zero means the countdown is not running, which keeps the copy from being frozen again on
    // every step.
    if (ghostModeTimeOut <= 0.0f) return;
    ghostModeTimeOut -= step;
    if (ghostModeTimeOut <= kNetCarStateStreamTimerSlack) ghostModeTimeOut = 0.0f;
    if (ghostModeTimeOut <= 0.0f) PauseRigidbody(true, body->position(), body->rotation());
}

void NetCarStateStream::UpdateVehicle(const TickResult& tick)
{
    Rigidbody* body = RemoteBody();
    if (!body) return;
    body->SetVelocity(tick.velocity);
    body->SetAngularVelocity(tick.angularVelocity);
    if (NetVehicleWheels* wheels = car.client_net_wheels.get()) {
        wheels->UpdateAngularVelocity(tick.wheelAngularVelocity);
        wheels->UpdateSteertAngle(tick.wheelSteerAngle);
    }
    // Extends a running countdown but does not start one: a short state has no pose, so it cannot
    // bring a ghost back.
    if (ghostModeTimeOut > 0.0f) ghostModeTimeOut = kGhostTimeOut;
}

void NetCarStateStream::UpdateVehicleFull(const TickResult& tick, const Vector3& position, const Vector3& rotation)
{
    Rigidbody* body = RemoteBody();
    if (!body) return;
    UpdateVehicle(tick);
    const Quaternion received = Quaternion::Euler(rotation);
    // A ghost jumps straight to the received pose, as its old position may be far away; a live
    // copy skips this and is eased there by the offsets below.
    if (ghostModeTimeOut <= 0.0f) {
        PauseRigidbody(false, position, received);
        ghostModeTimeOut = kGhostTimeOut;
        car.ShowRenderGroup();
    }
    posOffset = position - body->position();
    float angle = 0.0f;
    Vector3 axis;
    (Quaternion::Inverse(body->rotation()) * received).ToAngleAxis(angle, axis);
    rotOffsetAngle = angle > 180.0f ? angle - 360.0f : angle;
    rotOffsetAxis = axis;
    lastValidPosition = position;
    lastValidRotation = rotation;
}

// Clears the pending offsets, which would otherwise pull the body away from the pose just set. The
// countdown is left to the callers.
void NetCarStateStream::PauseRigidbody(bool isKinematic, const Vector3& pos, const Quaternion& rot)
{
    Rigidbody* body = RemoteBody();
    if (!body) return;
    body->SetIsKinematic(isKinematic);
    body->SetDetectCollisions(!isKinematic);
    body->SetPosition(pos);
    body->SetRotation(rot);
    posOffset = Vector3::zero();
    rotOffsetAngle = 0.0f;
    car.SetGhostMode(isKinematic);
}

// Returns to the pose of the last full state, at rest and with no correction pending.
void NetCarStateStream::RespawnValidState()
{
    Rigidbody* body = RemoteBody();
    if (!body) return;
    body->SetPosition(lastValidPosition);
    body->SetRotation(Quaternion::Euler(lastValidRotation));
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    posOffset = Vector3::zero();
    rotOffsetAngle = 0.0f;
}

void NetCarStateStream::DoRespawn()
{
    Rigidbody* body = car.mRigidbody.get();
    if (!car.IsOwner || !body) return;
    const double now = car.engine().time().time();
    if (now - respawnTime <= kRespawnSpacing) return;
    // Keeps the yaw alone, so the car comes back upright: angles of 20, 90, 5 become 0, 90, 0.
    const Quaternion heading = Quaternion::Euler(0.0f, body->rotation().eulerAngles().y, 0.0f);
    body->SetRotation(heading);
    body->SetAngularVelocity(Vector3::zero());
    RandomGenerator& random = car.engine().random();
    const float x = random.Range(-1.0f, 1.0f);
    const float z = random.Range(-1.0f, 1.0f);
    const Vector3 position = body->position() + Vector3(x, kRespawnLift, z);
    body->SetPosition(position);
    if (auto* controller = dynamic_cast<Tarmic::ZAV_VehicleControllerCustom*>(car.vehicleController.get()))
        controller->PauseWheelForces();
    car.SendServerRpc(NetCarCall::DoRespawn_ServerRpc, NetCarMessages::Encode(NetCarRespawn{position, heading.eulerAngles()}));
    // Restarting both timers holds back the next state for a whole period after the respawn
    // message.
    serverUpdateTime = serverUpdateRate;
    serverFullUpdateTime = serverFullUpdateRate;
    respawnTime = now;
}

void NetCarStateStream::ApplyRespawn(const Vector3& position, const Vector3& rotation)
{
    Rigidbody* body = RemoteBody();
    if (!body) return;
    body->SetPosition(position);
    body->SetRotation(Quaternion::Euler(rotation));
    body->SetAngularVelocity(Vector3::zero());
}

// Tells the others the owner's current pose and the wanted pause state; the owner's own body is
// not changed here.
void NetCarStateStream::SendPause(bool isKinematic)
{
    Rigidbody* body = car.mRigidbody.get();
    if (!car.IsOwner || !body) return;
    car.SendServerRpc(NetCarCall::PauseRigidbody_ServerRpc,
                      NetCarMessages::Encode(NetCarPause{isKinematic, body->position(), body->rotation()}));
}
