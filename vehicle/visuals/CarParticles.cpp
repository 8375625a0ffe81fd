/*
 * Binds the impact particles to a car, then moves, turns and plays them from that car's contacts.
 * A binding comes from the NewCarInput event, BindCar or a direct Init, and stores the car that
 * the contact calls depend on. CollisionEnter records the impact's speed and direction,
 * CollisionStay reads both and refreshes the speed for its next call, and CollisionExit zeroes
 * them, so a contact has to begin with CollisionEnter to show anything.
 */
#include "vehicle/visuals/CarParticles.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/visuals/BodyworkParticles.h"

namespace {

constexpr float kLookDistance = 4.0f;   // m from the contact point to the point the particles face

}   // namespace

void CarParticles::OnEnable()
{
    ActionPhaseLogic::NewCarInput.Add(this, &CarParticles::OnNewCarInput);
}

void CarParticles::OnDisable()
{
    ActionPhaseLogic::NewCarInput.Remove(this, &CarParticles::OnNewCarInput);
}

void CarParticles::OnNewCarInput(ZAV_CarInput* input)
{
    (void)input;
    Init();
}

void CarParticles::Init()
{
    const ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    if (logic) Init(logic->currentActionPhaseCarStatus.get());
}

void CarParticles::BindCar(GameObject& car)
{
    Init(car.GetComponent<CarStatus>());
}

void CarParticles::Init(CarStatus* car)
{
    // A null car leaves the previous binding and the particles' parents as they were.
    if (!car) return;
    carStatus = car;
    const CarInfo* info = car->carInfo();
    BodyworkParticles* debris = bodyworkParticles.get();
    // Without persistent data there is no paint to read: the debris keeps its colour but is still
    // parented to the car.
    if (debris && info && info->carPersistentData) debris->Init(info->carPersistentData->carBodyColor());
    ParentParticles(&car->transform());
}

void CarParticles::Deinitialize()
{
    // With no car stored, CollisionEnter and CollisionStay return at once.
    carStatus.reset();
    ParentParticles(&transform());
}

void CarParticles::ParentParticles(Transform* parent)
{
    if (BodyworkParticles* debris = bodyworkParticles.get()) debris->transform().SetParent(parent);
    if (ParticleSystem* dust = dustParticleSystem.get()) dust->transform().SetParent(parent);
    if (ParticleSystem* sparks = sparksParticleSystem.get()) sparks->transform().SetParent(parent);
}

Vector3 CarParticles::CarVelocity() const
{
    const CarStatus* car = carStatus.get();
    const Rigidbody* body = car ? car->carRigidbody.get() : nullptr;
    // Falls back on the car's own Rigidbody when carRigidbody is not set; with neither, the
    // velocity is zero.
    if (!body && car) body = car->GetComponent<Rigidbody>();
    return body ? body->velocity() : Vector3::zero();
}

// Only the part along the car's forward axis counts, in either direction: 12 m/s at 60 degrees to
// it gives 6, below the default threshold of 10. carStatus is not checked here, so callers test it
// first.
float CarParticles::ForwardContactSpeed(const Collision& collision) const
{
    return Mathf::Abs(Vector3::Dot(collision.relativeVelocity, carStatus->transform().forward()));
}

void CarParticles::PlaceLooking(ParticleSystem& system, const Vector3& point, const Vector3& lookAt)
{
    // The position is set first because LookAt turns the object from where it stands.
    system.transform().SetPosition(point);
    system.transform().LookAt(lookAt);
}

void CarParticles::CollisionEnter(const Collision& collision)
{
    if (!carStatus || collision.contacts.empty()) return;
    const Vector3 point = collision.contacts.front().point;
    impactVelocityVector = CarVelocity();
    impactVelocity = ForwardContactSpeed(collision);
    // Speed and direction are stored before this test because CollisionStay checks the same
    // threshold against them.
    if (impactVelocity <= thresholdParticlesCarVelocity) return;
    ParticleSystem* dust = dustParticleSystem.get();
    if (!dust) return;
    // Faces back against the car's motion: driving along +z into a contact at z = 10, the look
    // point is z = 6.
    PlaceLooking(*dust, point, point - impactVelocityVector.normalized() * kLookDistance);
    // Stopping and clearing first makes a new hit restart the burst rather than continue the last
    // one.
    dust->Stop(true);
    dust->Clear(true);
    if (!dust->isPlaying()) dust->Play(true);
}

void CarParticles::CollisionStay(const Collision& collision)
{
    if (!carStatus || collision.contacts.empty() || impactVelocity <= thresholdParticlesCarVelocity) return;
    const ContactPoint& contact = collision.contacts.front();
    if (BodyworkParticles* debris = bodyworkParticles.get(); debris && debris->particles) {
        ParticleSystem& system = *debris->particles;
        PlaceLooking(system, contact.point, contact.point + contact.normal * kLookDistance);
        if (!system.isPlaying()) system.Play(true);
    }
    ParticleSystem* sparks = sparksParticleSystem.get();
    if (!sparks) return;
    sparks->Stop(true);
    sparks->Clear(true);
    if (sparks->isPlaying()) return;
    PlaceLooking(*sparks, contact.point, contact.point - impactVelocityVector.normalized() * kLookDistance);
    sparks->Play(true);
    // Takes effect on the next call: after a stored 12, a step at 8 still sparks, and the
    // following one returns early.
    impactVelocity = ForwardContactSpeed(collision);
    sparks->transform().SetPosition(contact.point);
}

void CarParticles::CollisionExit(const Collision& collision)
{
    (void)collision;
    impactVelocity = 0.0f;
    impactVelocityVector = Vector3::zero();
}
