/*
 * Turns raw collision contacts into averaged impact and smoothed drag values that other code can
 * read. The collision callbacks pass their contacts to ProcessContacts, which adds impacts to the
 * m_sum fields and hands drags straight to ProcessDrags. Update then lets ProcessImpacts release
 * the sums when the interval has passed, and fades the drag. While the damage component is
 * repairing, both new contacts and the per-frame update are skipped.
 */
#include "vehicle/visuals/ZAVVP_CarVisuals.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace ZAVVP {

namespace {

// Per-collision tallies of one ProcessContacts call, in world space.
struct ContactTally {
    int impacts = 0;
    int softImpacts = 0;
    Vector3 impactPoints;
    Vector3 impactVelocities;
    int drags = 0;
    int softDrags = 0;
    Vector3 dragPoints;
    Vector3 dragVelocities;
};

}   // namespace

bool ZAVVP_CarVisuals::IsSoftSurface(const Collider& collider)
{
    return collider.sharedMaterial() != nullptr && collider.attachedRigidbody() == nullptr;
}

void ZAVVP_CarVisuals::Awake()
{
    FindRigidbody();
    _vehicleDamage = GetComponent<ZAVVP_VehicleDamage>();
}

void ZAVVP_CarVisuals::OnEnable()
{
    FindRigidbody();
}

// Searches only while the reference is empty, so calling it from Awake and again from OnEnable
// keeps a body already set and retries a missing one.
void ZAVVP_CarVisuals::FindRigidbody()
{
    if (!_rigidbody) _rigidbody = GetComponent<Rigidbody>();
}

bool ZAVVP_CarVisuals::DamageIsBouncing() const
{
    const ZAVVP_VehicleDamage* damage = _vehicleDamage.get();
    return damage && damage->IsRepairing();
}

void ZAVVP_CarVisuals::Update()
{
    // Returning early leaves the public values as they are: an impact released in the previous
    // frame stays readable until updates resume.
    if (DamageIsBouncing()) return;
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    if (!logic || !logic->currentCarInput) return;
    // Runs before the fade below, so a released batch samples the drag before this frame's decay.
    ProcessImpacts();
    // Fades the drag out when no sliding contact is reported.
    ProcessDrags(Vector3::zero(), Vector3::zero(), false);
    // The read-out is twice the speed in m/s.
    _lastCarSpeed = logic->currentCarInput->Get_CurrentSpeed() * 0.5f;
}

void ZAVVP_CarVisuals::OnCollisionEnter(const Collision& collision)
{
    if (!DamageIsBouncing()) ProcessContacts(collision, true);
    // Raised even during a repair, when the contacts themselves are ignored.
    collisionEnter.Raise();
}

void ZAVVP_CarVisuals::OnCollisionStay(const Collision& collision)
{
    if (!DamageIsBouncing()) ProcessContacts(collision, false);
}

void ZAVVP_CarVisuals::OnCollisionExit(const Collision& collision)
{
    (void)collision;
    collisionExit.Raise();
}

// Adds at most one averaged impact to the pending batch per call, however many points the
// collision has, so a wide contact weighs no more than a single point. Drags are averaged the same
// way but applied at once.
void ZAVVP_CarVisuals::ProcessContacts(const Collision& collision, bool forceImpact)
{
    Rigidbody* body = _rigidbody.get();
    if (!body) return;
    ContactTally tally;
    const float forcedSqr = impactMinSpeed * impactMinSpeed;
    for (const ContactPoint& contact : collision.contacts) {
        Collider* own = contact.thisCollider;
        Collider* other = contact.otherCollider;
        // The pair can come in either order; after the swap, own is the car's collider.
        if (!own || own->attachedRigidbody() != body) std::swap(own, other);
        if ((own && own->isWheelCollider()) || (other && other->isWheelCollider())) continue;
        Vector3 v = body->GetPointVelocity(contact.point);
        Rigidbody* otherBody = other ? other->attachedRigidbody() : nullptr;
        // Makes the velocity relative, so driving along with another moving body does not register
        // as sliding.
        if (otherBody) v -= otherBody->GetPointVelocity(contact.point);
        const float d = Vector3::Dot(v, contact.normal);
        const bool soft = other && IsSoftSurface(*other);
        // With the default 0.6, d = -2 is an impact, d = 0.1 a drag and d = 0.8 neither, as the
        // surfaces separate. On first contact a relative speed of 3 gives 9 > 4, so even a
        // glancing point counts as an impact.
        if (d < -impactThreeshold || (forceImpact && collision.relativeVelocity.sqrMagnitude() > forcedSqr)) {
            ++tally.impacts;
            tally.impactPoints += contact.point;
            tally.impactVelocities += collision.relativeVelocity;
            if (soft) ++tally.softImpacts;
        } else if (d < impactThreeshold) {
            ++tally.drags;
            tally.dragPoints += contact.point;
            tally.dragVelocities += v;
            if (soft) ++tally.softDrags;
        }
    }
    const Transform& car = transform();
    if (tally.impacts > 0) {
        const float n = static_cast<float>(tally.impacts);
        m_sumImpactCount += 1;
        m_sumImpactPosition += car.InverseTransformPoint(tally.impactPoints / n);
        m_sumImpactVelocity += car.InverseTransformDirection(tally.impactVelocities / n);
        // Integer division makes this a strict majority: 2 soft of 3 pass (2 > 1), 1 of 2 does not
        // (1 > 1).
        if (tally.softImpacts > tally.impacts / 2) m_sumImpactCountSoft += 1;
    }
    if (tally.drags > 0) {
        const float n = static_cast<float>(tally.drags);
        ProcessDrags(car.InverseTransformPoint(tally.dragPoints / n), car.InverseTransformDirection(tally.dragVelocities / n),
                     tally.softDrags > tally.drags / 2);
    }
}

void ZAVVP_CarVisuals::ProcessDrags(const Vector3& position, const Vector3& velocity, bool soft)
{
    const float t = engine().time().deltaTime();
    if (velocity.sqrMagnitude() > 0.001f) {
        // The blend factor grows with frame time: 0.02 s gives 0.2 here and 0.4 for the velocity.
        // The cap at 1 stops a long frame from overshooting the target.
        localDragPosition = Vector3::Lerp(localDragPosition, position, Mathf::Min(t * 10.0f, 1.0f));
        localDragVelocity = Vector3::Lerp(localDragVelocity, velocity, Mathf::Min(t * 20.0f, 1.0f));
        localDragSoftSurface = soft;
        return;
    }
    // Only the velocity fades; position and surface type keep their last values.
    localDragVelocity = Vector3::Lerp(localDragVelocity, Vector3::zero(), Mathf::Min(t * 10.0f, 1.0f));
}

void ZAVVP_CarVisuals::ProcessImpacts()
{
    const float now = static_cast<float>(engine().time().time());
    if (now - m_lastImpactTime >= impactInterval && m_sumImpactCount > 0) {
        const float n = static_cast<float>(m_sumImpactCount);
        localImpactPosition = m_sumImpactPosition / n;
        localImpactVelocity = m_sumImpactVelocity / n;
        localImpactSoftSurface = m_sumImpactCountSoft > m_sumImpactCount / 2;
        localDragPositionDiscrete = localDragPosition;
        localDragVelocityDiscrete = localDragVelocity;
        // Starts a new batch; otherwise the released hits would be averaged in again.
        m_sumImpactPosition = Vector3::zero();
        m_sumImpactVelocity = Vector3::zero();
        m_sumImpactCount = 0;
        m_sumImpactCountSoft = 0;
        const float spread = engine().random().Range(-impactIntervalRandom, impactIntervalRandom);
        // Shifts the stored time rather than the interval: a spread of 0.4 puts it 0.08 s ahead,
        // so the next release waits 0.28 s.
        m_lastImpactTime = now + impactInterval * spread;
        return;
    }
    localImpactPosition = Vector3::zero();
    localImpactVelocity = Vector3::zero();
    localDragVelocityDiscrete = Vector3::zero();
}

}   // namespace ZAVVP
