// Contacts and overlaps: read from Bullet's manifolds after the step, kept per collider pair, and delivered as
// enter/stay/exit hooks once per pair after the simulation (never from inside it).
#include <algorithm>

#include "platform/physics/world_core.h"

namespace physics_detail {

namespace {
bool Before(const PairKey& x, const PairKey& y)
{
    const std::less<const Collider*> less;
    if (x.a != y.a) return less(x.a, y.a);
    return less(x.b, y.b);
}

btVector3 PreStepPointVelocity(const ColliderState* collider, const btVector3& point)
{
    if (!collider || !collider->body) return btVector3(0, 0, 0);
    const BodyState& body = *collider->body;
    return body.preLinear + body.preAngular.cross(point - body.preCenter);
}
}   // namespace

void WorldCore::GatherContacts()
{
    rawContacts.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > kContactReportDistance) continue;
            ColliderState* first = ColliderOf(manifold->getBody0(), point.m_index0);
            ColliderState* second = ColliderOf(manifold->getBody1(), point.m_index1);
            if (!first || !second || first == second) continue;
            // Bullet's normal points from body 1 to body 0.
            btVector3 normal = point.m_normalWorldOnB;
            btVector3 impulse = point.m_normalWorldOnB * point.getAppliedImpulse();
            if (std::less<const Collider*>()(second->owner, first->owner)) {
                std::swap(first, second);
                normal = -normal;
                impulse = -impulse;
            }
            RawContact contact;
            contact.key = {first->owner, second->owner};
            contact.point.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.point.normal = FromBt(normal);
            contact.point.thisCollider = first->owner;
            contact.point.otherCollider = second->owner;
            contact.point.separation = point.getDistance();
            contact.impulseOnA = impulse;
            rawContacts.push_back(contact);
        }
    }
    std::sort(rawContacts.begin(), rawContacts.end(),
              [](const RawContact& x, const RawContact& y) { return Before(x.key, y.key); });

    events.clear();
    eventContacts.clear();
    for (std::size_t begin = 0; begin < rawContacts.size();) {
        std::size_t end = begin + 1;
        while (end < rawContacts.size() && rawContacts[end].key == rawContacts[begin].key) ++end;
        const PairKey key = rawContacts[begin].key;
        auto [found, added] = pairs.try_emplace(key);
        PairRecord& record = found->second;
        if (added) {
            record.a = const_cast<Collider*>(key.a);
            record.b = const_cast<Collider*>(key.b);
            record.trigger = key.a->isTrigger() || key.b->isTrigger();
        }
        record.seenStep = stepCount;
        PendingEvent event;
        event.phase = record.touching ? ContactPhase::Stay : ContactPhase::Enter;
        event.trigger = record.trigger;
        event.a = record.a;
        event.b = record.b;
        record.touching = true;
        if (!record.trigger) {
            event.firstContact = eventContacts.size();
            event.contactCount = end - begin;
            btVector3 center(0, 0, 0);
            btVector3 impulse(0, 0, 0);
            for (std::size_t i = begin; i < end; ++i) {
                eventContacts.push_back(rawContacts[i].point);
                center += ToBt(rawContacts[i].point.point);
                impulse += rawContacts[i].impulseOnA;
            }
            center /= static_cast<btScalar>(end - begin);
            const btVector3 relative = PreStepPointVelocity(key.b->state, center) -
                                       PreStepPointVelocity(key.a->state, center);
            event.relativeVelocityOfB = FromBt(relative);
            event.impulseOnA = FromBt(impulse);
        }
        events.push_back(event);
        begin = end;
    }
    finishedPairs.clear();
    for (auto& [key, record] : pairs) {
        if (record.seenStep == stepCount) continue;
        if (record.touching) {
            PendingEvent event;
            event.phase = ContactPhase::Exit;
            event.trigger = record.trigger;
            event.a = record.a;
            event.b = record.b;
            events.push_back(event);
        }
        finishedPairs.push_back(key);
    }
    for (const PairKey& key : finishedPairs) pairs.erase(key);
}

void WorldCore::ForgetPairsOf(const Collider& collider)
{
    std::erase_if(pairs, [&](const auto& entry) { return entry.first.a == &collider || entry.first.b == &collider; });
    for (PendingEvent& event : events) {
        if (event.a.get() == &collider || event.b.get() == &collider) {
            event.a.reset();
            event.b.reset();
        }
    }
}

namespace {
// The components that hear about a collider's contacts: those of its own object and, when it moves with a
// body on another object, those of the body's object.
void CollectReceivers(Collider& collider, std::vector<Ref<Component>>& receivers)
{
    receivers.clear();
    const auto take = [&](GameObject& object) {
        if (!object.activeInHierarchy()) return;
        for (const auto& component : object.GetAllComponents()) receivers.emplace_back(component.get());
    };
    take(collider.gameObject());
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->gameObject() != &collider.gameObject()) {
        take(body->gameObject());
    }
}

Collision SeenFrom(Collider& other, std::span<const ContactPoint> contacts, const Vector3& relativeVelocity,
                   const Vector3& impulse)
{
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &other.gameObject();
    collision.transform = &collision.gameObject->transform();
    collision.contacts = contacts;
    collision.relativeVelocity = relativeVelocity;
    collision.impulse = impulse;
    return collision;
}
}   // namespace

void WorldCore::Deliver()
{
    const auto send = [this](Collider& target, const auto& hook) {
        CollectReceivers(target, receivers);
        for (const Ref<Component>& receiver : receivers) {
            Component* component = receiver.get();
            if (!component || component->isPendingDestroy() || !component->gameObject().activeInHierarchy()) {
                continue;
            }
            try {
                hook(*component);
            } catch (...) {
                engine.ReportException(std::current_exception(), component);
            }
        }
    };
    for (std::size_t index = 0; index < events.size(); ++index) {
        const PendingEvent event = events[index];
        Collider* a = event.a.get();
        Collider* b = event.b.get();
        if (!a || !b) continue;
        if (event.trigger) {
            const auto trigger = [phase = event.phase](Collider& other) {
                return [phase, &other](Component& component) {
                    if (phase == ContactPhase::Enter) ComponentHooks::TriggerEnter(component, other);
                    if (phase == ContactPhase::Stay) ComponentHooks::TriggerStay(component, other);
                    if (phase == ContactPhase::Exit) ComponentHooks::TriggerExit(component, other);
                };
            };
            send(*a, trigger(*b));
            a = event.a.get();
            b = event.b.get();
            if (a && b) send(*b, trigger(*a));
            continue;
        }
        const std::span<const ContactPoint> forA(eventContacts.data() + event.firstContact, event.contactCount);
        flippedContacts.assign(forA.begin(), forA.end());
        for (ContactPoint& contact : flippedContacts) {
            contact.normal = -contact.normal;
            std::swap(contact.thisCollider, contact.otherCollider);
        }
        const auto collide = [phase = event.phase](const Collision& collision) {
            return [phase, &collision](Component& component) {
                if (phase == ContactPhase::Enter) ComponentHooks::CollisionEnter(component, collision);
                if (phase == ContactPhase::Stay) ComponentHooks::CollisionStay(component, collision);
                if (phase == ContactPhase::Exit) ComponentHooks::CollisionExit(component, collision);
            };
        };
        const Collision seenByA = SeenFrom(*b, forA, event.relativeVelocityOfB, event.impulseOnA);
        send(*a, collide(seenByA));
        a = event.a.get();
        b = event.b.get();
        if (!a || !b) continue;
        const Collision seenByB = SeenFrom(*a, flippedContacts, -event.relativeVelocityOfB, -event.impulseOnA);
        send(*b, collide(seenByB));
    }
    events.clear();
}

}   // namespace physics_detail
