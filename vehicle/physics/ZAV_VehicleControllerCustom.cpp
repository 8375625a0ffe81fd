/*
 * Adds its own handling layer to VehicleController. Each physics step first adjusts gravity,
 * airborne spin and rolling resistance, then fixes a base for the tire settings and runs the base
 * class step; ApplyTireForces reworks each wheel's forces and settings from that base. Start has
 * to run first, because the steps and switches rebuild settings from the originals it captures.
 * Ground changes are passed to the tire effects, and collisions to the car particles.
 * Stable-physics mode overrides the handling until a delayed routine restores it.
 */
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "vehicle/physics/GroundMaterialManager.h"
#include "vehicle/physics/RigidbodyPause.h"
#include "vehicle/physics/VehicleTireEffects.h"
#include "vehicle/physics/ZAV_QuillonsAdjustments.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv2.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv2Suspensions.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv3.h"
#include "vehicle/physics/ZAV_TireAdditionalVFX.h"
#include "vehicle/physics/ZAV_TireSmoke.h"

namespace Tarmic {

Event<> ZAV_VehicleControllerCustom::CarLanding;

void ZAV_VehicleControllerCustom::Start()
{
    // An unset or "default" variant leaves isTestB false, which selects anti-pitch variant A and
    // leaves out the airborne roll control.
    isTestB = remotePhysicsVariant && *remotePhysicsVariant != "default";
    // Whatever the settings hold at this moment counts as original from here on; later changes to
    // the live fields do not alter what the switches and RestorePhysics go back to.
    originalTire = tireFriction;
    originalTireBalance = tireFrictionBalance;
    originalBrakeBalance = brakeBalance;
    originalSteeringLimit = steeringLimitRatio;
    originalDriveBalance = driveBalance;
    originalaeroBalance = aeroBalance;
    originalAngularDrag = m_rigidbody ? m_rigidbody->angularDrag() : 0.0f;
    maxDriveSlipOriginalValue = maxDriveSlip;
    maxBrakeForceOriginalValue = maxBrakeForce;
    handlingBiasOriginalValue = handlingBias;
    tractionControlRatioOriginalValue = tractionControlRatio;
    steeringLimit = true;
    carParticles = engine().FindObjectOfType<ICarParticles>();
    if (ICarParticles* particles = carParticles.get()) particles->BindCar(gameObject());
    vehicleTireEffects = GetComponent<VehicleTireEffects>();
    // Any one of the four tuning components makes the car tuned, which decides where the tire base
    // comes from and whether it is put back after the step.
    m_tuned = GetComponent<ZAV_QuillonsAdjustments>() || GetComponent<ZAV_QuillonsAdjustmentsv2>() ||
              GetComponent<ZAV_QuillonsAdjustmentsv2Suspensions>() || GetComponent<ZAV_QuillonsAdjustmentsv3>();
}

// ---- the physics step ----

void ZAV_VehicleControllerCustom::FixedUpdate()
{
    if (!m_rigidbody || m_rigidbody->isKinematic()) return;   // held by the stable-physics pause
    // With the option on, a handbrake past half sets the brake balance to 0, and letting go brings
    // back the captured balance on the next step.
    if (changeBrakeBalanceWhileHandBrake) brakeBalance = handbrakeInput > 0.5f ? 0.0f : originalBrakeBalance;
    // Counted before the helpers below, which use it to tell driving from flight.
    numWheelsGrounded = static_cast<int>(
        std::count_if(m_wheelData.begin(), m_wheelData.end(), [](const WheelData& wd) { return wd.grounded; }));
    UpdateLoopGravity();
    if (antiPitchValue > 0.0f) AntiPitchCustom();
    if (isTestB) AdjustableRoll();
    AdjustRollingResistance();
    // Has to come directly before the base class step, since the wheel code overwrites these
    // settings; the restore after the step depends on the values saved here.
    TakeTireSettingsBase();
    VehicleController::FixedUpdate();
    // A pause request lasts for one completed step. A step skipped above because the body is
    // kinematic leaves the request standing.
    pauseWheelForces = false;
    // An untuned car needs no restore, as its next step starts from the captured originals anyway.
    if (m_tuned) RestoreTireSettingsBase();
}

// Every wheel of the step starts from the same base: the car's captured values, or on a tuned car the values
// its tuning component wrote since the last step. Stable-physics mode holds its own values over the tuning.
void ZAV_VehicleControllerCustom::TakeTireSettingsBase()
{
    if (!m_tuned) {
        // Taken from the captured values and not from the live fields, which the wheel code leaves
        // multiplied; reading those back would compound the multipliers step after step.
        m_baseTire = originalTire;
        m_baseHandlingBias = handlingBiasOriginalValue;
        m_baseTireBalance = originalTireBalance;
        return;
    }
    if (forceStablePhysics) SetStableTireSettings();
    m_baseTire = tireFriction;
    m_baseHandlingBias = handlingBias;
    m_baseTireBalance = tireFrictionBalance;
}

// The wheel-by-wheel adjustments last one step: the tuning component eases on from its own values.
void ZAV_VehicleControllerCustom::RestoreTireSettingsBase()
{
    tireFriction = m_baseTire;
    handlingBias = m_baseHandlingBias;
    tireFrictionBalance = m_baseTireBalance;
}

void ZAV_VehicleControllerCustom::SetStableTireSettings()
{
    tireFriction = 3.0f;
    tireFrictionBalance = 0.5f;
    handlingBias = 0.5f;
}

void ZAV_VehicleControllerCustom::UpdateLoopGravity()
{
    // The limit of 180 is on the doubled read-out, so it is passed at an m_speed of 25. Requiring
    // a wheel on the ground gives a car that loses contact inside the loop its gravity back.
    const bool fastInLoop = 2.0f * m_speed * 3.6f > 180.0f && InsideLoop && numWheelsGrounded >= 1;
    m_rigidbody->SetUseGravity(!fastInLoop);
}

void ZAV_VehicleControllerCustom::AntiPitchCustom()
{
    if (isTestB) {
        AntiPitchVariantB();
    } else {
        AntiPitchVariantA();
    }
}

void ZAV_VehicleControllerCustom::AntiPitchVariantA()
{
    // Contact by a single wheel, or almost no vertical speed, counts as not flying and restarts
    // the air time.
    if (numWheelsGrounded > 0 || std::abs(m_rigidbody->velocity().y) <= 0.1f) {
        airTimeAntiPitch = 0.0f;
        return;
    }
    // A dot product of 0.3 is a nose about 17 degrees above the horizon. The air time is held
    // here, not reset, so the correction can resume once the nose drops.
    if (Vector3::Dot(m_transform->forward(), Vector3::up()) >= 0.3f) return;   // nose well up
    airTimeAntiPitch += engine().time().fixedDeltaTime();
    if (airTimeAntiPitch <= 0.1f) return;
    CorrectPitchRate(antiPitchValue);
}

void ZAV_VehicleControllerCustom::AntiPitchVariantB()
{
    // Replaces the configured strength for good, but that value still had to be above 0 for
    // FixedUpdate to get here.
    antiPitchValue = 6.0f;
    // Stricter than variant A: a four-wheeled car with one wheel in the air already counts as
    // flying.
    if (numWheelsGrounded > 3) {
        airTimeAntiPitch = 0.0f;
        m_rigidbody->SetAngularDrag(originalAngularDrag);
        return;
    }
    // The extra drag of 3 damps the spin only during the first 0.1 s of air time; after that the
    // captured drag returns.
    m_rigidbody->SetAngularDrag(airTimeAntiPitch < 0.1f ? originalAngularDrag + 3.0f : originalAngularDrag);
    const float nose = Vector3::Dot(m_transform->forward(), Vector3::up());
    // A nose below the horizon skips the wait. At a 0.02 s step the air time becomes 3.02, so
    // CorrectPitchRate removes 3.02 * 0.02 * 6, about 0.36, of the excess each step.
    if (nose < 0.0f) airTimeAntiPitch = 3.0f;
    airTimeAntiPitch += engine().time().fixedDeltaTime();
    if (nose < 0.3f && airTimeAntiPitch > 0.1f) CorrectPitchRate(antiPitchValue);
}

// A nose dropping faster than 0.05 rad/s is slowed towards that rate, harder the longer the car flies.
void ZAV_VehicleControllerCustom::CorrectPitchRate(float strength)
{
    Vector3 spin = m_transform->InverseTransformDirection(m_rigidbody->angularVelocity());
    if (spin.x <= 0.05f) return;
    // After 2 s of air time at strength 6 the fraction is 0.24, so a rate of 1.05 falls to 1.05 -
    // 1.0 * 0.24 = 0.81. The clamp keeps the rate from passing 0.05.
    spin.x += (0.05f - spin.x) * Mathf::Clamp01(airTimeAntiPitch * 0.02f * strength);
    m_rigidbody->SetAngularVelocity(m_transform->TransformDirection(spin));
}

void ZAV_VehicleControllerCustom::AdjustableRoll()
{
    if (numWheelsGrounded > 0) return;
    Vector3 spin = m_transform->InverseTransformDirection(m_rigidbody->angularVelocity());
    // The change is per physics step: a steer angle of 30 takes 0.18 off the roll rate each time,
    // until the limit of 3 either way.
    spin.z = Mathf::Clamp(spin.z - 0.006f * m_steerAngle, -3.0f, 3.0f);
    m_rigidbody->SetAngularVelocity(m_transform->TransformDirection(spin));
}

void ZAV_VehicleControllerCustom::AdjustRollingResistance()
{
    // Tested first, so a car at rest or with negative speed gets no resistance whatever the inputs
    // are.
    if (m_speed <= 0.0f) {
        rollingResistance = 0.0f;
    } else if (std::abs(steerInput) > 0.2f || throttleInput >= 0.1f) {
        rollingResistance = turnResistance;
    } else {
        rollingResistance = normalResistance;
    }
}

void ZAV_VehicleControllerCustom::ApplyTireForces(WheelData& wd)
{
    // Stable mode hands the wheel to the base class, so none of the adjustments below apply.
    if (forceStablePhysics) {
        VehicleController::ApplyTireForces(wd);
        return;
    }
    if (!wd.grounded) return;
    if (!disallowRuntimeChanges) wd.forceDistance = ComputeForceDistance(wd);
    const Wheel& wheel = *wd.wheel;
    // Suspension load strengthens the force along the wheel: a compression of 0.5 with a factor of
    // 0.2 gives 1.1 times the force.
    Vector3 longitudinal = wd.hit.forwardDir * ((wd.tireForce.y + wd.dragForce.y) *
                                                (1.0f + wd.suspensionCompression * suspensionCompresionBoostFactor));
    // Fades from 1 at standstill to 0 at topSpeedHelp, and is withheld from a wheel whose combined
    // slip has reached 1.
    const float help = m_speed < topSpeedHelp && wd.combinedTireSlip < 1.0f ? 1.0f - m_speed / topSpeedHelp : 0.0f;
    // One counter serves all the wheels, and each grounded wheel's call adds to it. The first call
    // under hard steering gives 0.25, which keeps the whole tireBalanceSum; the fifth gives 1.25,
    // which leaves none. With four wheels down that falls in the second step.
    turningCount = std::abs(steerInput) > 0.8f ? turningCount + 0.25f : 0.0f;
    const float turningBalance =
        instantTireBalance ? 0.0f : tireBalanceSum * (1.0f - Mathf::Clamp01(turningCount - 0.25f));
    const float lateralForce = wd.tireForce.x + wd.dragForce.x;
    Vector3 lateral = wd.hit.sidewaysDir * lateralForce;
    // Starting again from the base keeps one wheel's multiplier from carrying over into the next
    // wheel.
    tireFriction = m_baseTire;

    if (m_speed > 1.0f) {
        const bool coasting = throttleInput < 0.1f;
        const bool steering = std::abs(steerInput) > 1e-4f;
        if (breakingChanges && brakeInput > 0.1f) {
            // Braking sets no balance: the high-speed term below belongs to the two base values only, so a
            // held brake cannot add it again step after step.
            handlingBias = breakingHandlingBias;
        } else {
            handlingBias = m_baseHandlingBias;
            if (coasting) {
                tireFriction = tireFrictionTurningMultiplier * m_baseTire;
                if (steering) lateral *= sidewaysForceTurning;
                tireFrictionBalance = turningBalance + m_baseTireBalance;
            } else {
                tireFriction = tireFrictionSpeedUpMultiplier * m_baseTire;
                // The low-speed help comes on top of sidewaysForceSpeedUp: at half of
                // topSpeedHelp, with slip below 1, it adds half of multiplierHelp.
                if (steering) lateral *= help * multiplierHelp + sidewaysForceSpeedUp;
                tireFrictionBalance = m_baseTireBalance + tireBalanceSum;
            }
            if (stableHighSpeed) {
                const Vector2 range = stableTransitionSpeedRange;
                // With a range of 20 to 40, an m_speed of 30 adds half of extraTireBalanceSum. The
                // sum starts from a balance assigned just above, so it does not build up.
                tireFrictionBalance += extraTireBalanceSum * Mathf::Clamp01((m_speed - range.x) / (range.y - range.x));
            }
        }
        if (wheel.steer) {
            if (handbrakeInput > 0.1f) {
                // Grows with each steered wheel's call, so two steered wheels advance it twice per
                // step. The clamp limits the gain to double the sideways force.
                handBrakeTurnIncrement = Mathf::Clamp01(handBrakeTurnIncrement + handbrakeTurnMagnitudeHelper);
                lateral *= 1.0f + handBrakeTurnIncrement;
            } else {
                handBrakeTurnIncrement = 0.0f;
            }
        }
        if (coasting && std::abs(steerInput) > 0.1f) {
            // Uses the size of the unscaled sideways force, so the push points forward in left and
            // right turns alike.
            lateral += m_transform->forward() * (std::abs(lateralForce) * 0.15f);   // a push along the car
        }
        // The steering pushes are for driven-on wheels that do not steer. With traction control
        // off, the friction change further down applies to every wheel, whether the car is turning
        // or not.
        const bool pushing = !wheel.steer && throttleInput > 0.1f;
        if (std::abs(steerInput) > 0.1f) {
            if (tractionControl) {
                if (pushHelper_TC_On != 0.0f && pushing) lateral *= 1.0f - pushHelper_TC_On;
            } else {
                if (pushing) {
                    lateral *= 1.0f - pushHelper_TC_Off;
                    longitudinal *= 1.0f + pushHelperForward_TC_Off;
                }
                tireFriction += tireFrictionChange_TC_Off;
            }
        } else if (!tractionControl) {
            tireFriction += tireFrictionChange_TC_Off;
        }
        steeringLimit = true;
        // Chosen again for each wheel above speed 1, which is why Set_ESP only has to flip a flag.
        steeringLimitRatio = ESP_state ? steeringLimit_ESP_On : steeringLimit_ESP_Off;
    }

    const float limit = maxSpeedForward / wheel.sidewaysForceFactor_SpeedLimit;
    // The boost is 1 at standstill and falls to 0 at the limit: with a limit of 60, a speed of 15
    // gives 0.75. A limit of 0 would divide by zero and gets no boost.
    const float boost = limit == 0.0f ? 0.0f : Mathf::Clamp01((m_speed - limit) / (0.0f - limit));
    lateral *= 1.0f + wheel.sidewaysForceFactor * boost;
    // The pause withholds only the forces; the settings and counters above have already been
    // updated.
    if (pauseWheelForces) return;
    AddWheelForces(wd, longitudinal, lateral);
}

void ZAV_VehicleControllerCustom::UpdateGroundMaterialCached(const std::shared_ptr<PhysicMaterial>& colliderMaterial,
                                                             std::shared_ptr<PhysicMaterial>& cachedMaterial,
                                                             std::shared_ptr<GroundMaterial>& groundMaterial)
{
    // Effects are switched only when the material differs from the cached one. The cache is
    // updated here, so the base class call at the end receives a matching pair together with the
    // ground material found here.
    if (m_groundMaterialManager && colliderMaterial != cachedMaterial) {
        cachedMaterial = colliderMaterial;
        groundMaterial = m_groundMaterialManager->GetGroundMaterial(colliderMaterial.get());
        if (VehicleTireEffects* effects = vehicleTireEffects.get()) {
            if (!groundMaterial) {
                effects->ResetTireSmokeEffect();
                effects->ResetTireAdditionalVFX();
            } else {
                if (groundMaterial->tireSmokeEmitter) {
                    effects->SetTireSmokeEffect(groundMaterial->tireSmokeEmitter.get());
                } else {
                    effects->ResetTireSmokeEffect();
                }
                // One debris effect is enough to switch both slots, and the other may be null.
                // Smoke is decided separately, so a surface can have either without the other.
                if (groundMaterial->tireDebryVFX_01 || groundMaterial->tireDebryVFX_02) {
                    effects->SetTireDebryVFX(groundMaterial->tireDebryVFX_01.get(), groundMaterial->tireDebryVFX_02.get());
                } else {
                    effects->ResetTireAdditionalVFX();
                }
            }
        }
    }
    VehicleController::UpdateGroundMaterialCached(colliderMaterial, cachedMaterial, groundMaterial);
}

// ---- contacts ----

void ZAV_VehicleControllerCustom::OnCollisionEnter(const Collision& collision)
{
    // The first contact is read next, so a collision without contacts has to stop here.
    if (collision.contacts.empty()) return;
    const ContactPoint& contact = collision.contacts.front();
    // The landing counts even for a contact the height limit then ignores.
    if (collision.relativeVelocity.y > 5.0f) CarLanding.Raise();
    // Contacts close to the car's own origin height are dropped: with a limit of 0.3, one 0.1
    // above it reaches neither the particles nor the base class, and the air time keeps running.
    if (std::abs(contact.point.y - transform().position().y) < collisionHeightLimit) return;
    airTimeAntiPitch = 0.0f;
    if (ICarParticles* particles = carParticles.get()) particles->CarCollisionEnter(collision);
    VehicleController::OnCollisionEnter(collision);
}

void ZAV_VehicleControllerCustom::OnCollisionStay(const Collision& collision)
{
    // Stays and exits are not filtered by height, so the particles can receive them for a contact
    // whose enter was dropped.
    if (ICarParticles* particles = carParticles.get()) particles->CarCollisionStay(collision);
    VehicleController::OnCollisionStay(collision);
}

void ZAV_VehicleControllerCustom::OnCollisionExit(const Collision& collision)
{
    if (ICarParticles* particles = carParticles.get()) particles->CarCollisionExit(collision);
}

// ---- switches ----

void ZAV_VehicleControllerCustom::EnterLooop()
{
    InsideLoop = true;
}

void ZAV_VehicleControllerCustom::ExitLoop()
{
    InsideLoop = false;
}

void ZAV_VehicleControllerCustom::PauseWheelForces()
{
    pauseWheelForces = true;
}

void ZAV_VehicleControllerCustom::Set_TractionControl(bool activate)
{
    // Both branches compute from the values captured in Start, so repeated calls with the same
    // argument do not add up.
    tractionControl = activate;
    if (activate) {
        maxDriveSlip = maxDriveSlipOriginalValue;
        handlingBias = handlingBiasOriginalValue;
        tractionControlRatio = tractionControlRatioOriginalValue;
        return;
    }
    maxDriveSlip = maxDriveSlipOriginalValue + maxDriveSlipChange;
    handlingBias = handlingBiasOriginalValue + handlingBiasChange_TC_Off;
    tractionControlRatio = 0.0f;
}

void ZAV_VehicleControllerCustom::Set_ESP(bool activate)
{
    ESP_state = activate;
}

void ZAV_VehicleControllerCustom::Set_ABS(bool activate)
{
    brakeAssist = activate;
    // Turning the assist off also lowers the peak brake force by brakeForceChange, measured from
    // the captured value.
    maxBrakeForce = activate ? maxBrakeForceOriginalValue : maxBrakeForceOriginalValue - brakeForceChange;
}

void ZAV_VehicleControllerCustom::ForceStablePhysics(bool force)
{
    if (force && !forceStablePhysics) {
        if (RigidbodyPause* pauser = GetComponent<RigidbodyPause>()) pauser->pause = true;
        forceStablePhysics = true;
        SetStableTireSettings();
        driveBalance = 0.5f;
        brakeBalance = 0.5f;
        aeroBalance = 0.5f;
        return;
    }
    if (!forceStablePhysics) return;
    // Stopping a restore already under way restarts its delays and leaves a single routine writing
    // the settings.
    if (restorePhysics_routine.IsRunning()) StopRoutine(restorePhysics_routine);
    restorePhysics_routine = StartRoutine(RestorePhysics());
}

Routine ZAV_VehicleControllerCustom::RestorePhysics()
{
    co_await WaitForSeconds{0.35f};
    if (RigidbodyPause* pauser = GetComponent<RigidbodyPause>()) pauser->pause = false;
    // The pause request is lifted after 0.35 s, but the stable handling stays for 2 s more, 2.35 s
    // in all.
    co_await WaitForSeconds{2.0f};
    tireFriction = originalTire;
    driveBalance = originalDriveBalance;
    aeroBalance = originalaeroBalance;
    brakeBalance = originalBrakeBalance;
    tireFrictionBalance = originalTireBalance;
    handlingBias = handlingBiasOriginalValue;
    // Cleared only after the waits, because this flag is what keeps the per-step code on stable
    // handling until the originals are back.
    forceStablePhysics = false;
    restorePhysics_routine = RoutineHandle();
}

}   // namespace Tarmic
