// Contacts and overlaps: read from Bullet's manifolds after the step, kept per collider pair, and delivered as
// enter/stay/exit hooks once per pair after the simulation (never from inside it).
#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "platform/physics/world_core.h"

namespace physics_detail {

namespace {
btVector3 PreStepPointVelocity(const ColliderState* collider, const btVector3& point)
{
    if (!collider || !collider->body) return btVector3(0, 0, 0);
    const BodyState& body = *collider->body;
    return body.preLinear + body.preAngular.cross(point - body.preCenter);
}

constexpr int kContactsPrefetchAhead = 4;

// Asks for the lines of a manifold read first: its point count and bodies after the points, and the first point.
void ContactsPrefetch(const btPersistentManifold& manifold)
{
    const char* start = reinterpret_cast<const char*>(&manifold);
    __builtin_prefetch(start + sizeof(btManifoldPoint) * MANIFOLD_CACHE_SIZE);
    __builtin_prefetch(start);
    __builtin_prefetch(start + 64);
}

constexpr int kContactsRadixBits = 8;
constexpr std::size_t kContactsRadixBuckets = std::size_t{1} << kContactsRadixBits;

// One stable pass of a sort by one byte of a side's sequence, from `runs` into `out`.
template <class Side>
void ContactsSortPass(const std::vector<RawContactRun>& runs, std::vector<RawContactRun>& out, int shift,
                      const Side& side)
{
    std::array<std::uint32_t, kContactsRadixBuckets> starts{};
    for (const RawContactRun& run : runs) ++starts[(side(run) >> shift) & (kContactsRadixBuckets - 1)];
    std::uint32_t total = 0;
    for (std::uint32_t& start : starts) total += std::exchange(start, total);
    for (const RawContactRun& run : runs) out[starts[(side(run) >> shift) & (kContactsRadixBuckets - 1)]++] = run;
}

// Sorts the runs, given in reading order, by pair key: a byte at a time, the second side's sequence first, each
// pass keeping the order of the one before, so that runs of one pair stay in reading order. Only the bytes that
// the highest sequences use are passed over. `spare` is room for the passes.
void ContactsSortRuns(std::vector<RawContactRun>& runs, std::vector<RawContactRun>& spare)
{
    std::uint64_t highestA = 0;
    std::uint64_t highestB = 0;
    for (const RawContactRun& run : runs) {
        highestA = std::max(highestA, run.key.a);
        highestB = std::max(highestB, run.key.b);
    }
    const int bitsA = static_cast<int>(std::bit_width(highestA));
    const int bitsB = static_cast<int>(std::bit_width(highestB));
    spare.resize(runs.size());
    const auto second = [](const RawContactRun& run) { return run.key.b; };
    const auto first = [](const RawContactRun& run) { return run.key.a; };
    for (int shift = 0; shift < bitsB; shift += kContactsRadixBits) {
        ContactsSortPass(runs, spare, shift, second);
        runs.swap(spare);
    }
    for (int shift = 0; shift < bitsA; shift += kContactsRadixBits) {
        ContactsSortPass(runs, spare, shift, first);
        runs.swap(spare);
    }
}
}   // namespace

// Every touching manifold point of the step, sides swapped where needed so that `a` is the collider created
// first, sorted by pair.
void WorldCore::ReadManifolds()
{
    readContacts.clear();
    const int manifolds = dispatcher.getNumManifolds();
    btPersistentManifold* const* all = dispatcher.getInternalManifoldPointer();
    for (int i = 0; i < manifolds; ++i) {
        // Manifolds are scattered and mostly not in the cache: the ones a few ahead are asked for early.
        if (i + kContactsPrefetchAhead < manifolds) ContactsPrefetch(*all[i + kContactsPrefetchAhead]);
        const btPersistentManifold* manifold = all[i];
        const int count = manifold->getNumContacts();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > kContactReportDistance) continue;
            ColliderState* first = ColliderOf(manifold->getBody0(), point.m_index0);
            ColliderState* second = ColliderOf(manifold->getBody1(), point.m_index1);
            if (!first || !second || first == second) continue;
            // Bullet's normal points from body 1 to body 0.
            btVector3 normal = point.m_normalWorldOnB;
            btVector3 impulse = point.m_normalWorldOnB * point.getAppliedImpulse();
            if (second->sequence < first->sequence) {
                std::swap(first, second);
                normal = -normal;
                impulse = -impulse;
            }
            RawContact contact;
            contact.key = {first->sequence, second->sequence};
            contact.order = static_cast<std::uint32_t>(readContacts.size());
            contact.point.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.point.normal = FromBt(normal);
            contact.point.thisCollider = first->owner;
            contact.point.otherCollider = second->owner;
            contact.point.separation = point.getDistance();
            contact.impulseOnA = impulse;
            readContacts.push_back(contact);
        }
    }
    // The points of a manifold mostly belong to one pair, so runs of them are sorted rather than each point;
    // the runs of one pair keep their reading order, as the points within a run do.
    rawContactRuns.clear();
    for (std::size_t first = 0; first < readContacts.size();) {
        std::size_t last = first + 1;
        while (last < readContacts.size() && readContacts[last].key == readContacts[first].key) ++last;
        rawContactRuns.push_back({readContacts[first].key, static_cast<std::uint32_t>(first),
                                  static_cast<std::uint32_t>(last - first)});
        first = last;
    }
    ContactsSortRuns(rawContactRuns, rawContactRunsSpare);
    rawContacts.clear();
    for (const RawContactRun& run : rawContactRuns) {
        const auto from = readContacts.begin() + run.order;
        rawContacts.insert(rawContacts.end(), from, from + run.count);
    }
}

// The pairs of this step are merged with those of the last, both sorted by key: a pair in both stays, a new
// one enters, one that is gone exits. Enter and stay events come first, then the exits, each in key order.
void WorldCore::GatherContacts()
{
    ReadManifolds();
    events.clear();
    eventContacts.clear();
    exits.clear();
    nextPairs.clear();
    const auto end = [this](const PairRecord& record) {
        PendingEvent event;
        event.phase = ContactPhase::Exit;
        event.trigger = record.trigger;
        event.a = record.a;
        event.b = record.b;
        exits.push_back(event);
    };
    std::size_t previous = 0;
    for (std::size_t first = 0; first < rawContacts.size();) {
        const PairKey key = rawContacts[first].key;
        std::size_t last = first + 1;
        while (last < rawContacts.size() && rawContacts[last].key == key) ++last;
        while (previous < pairs.size() && pairs[previous].key < key) end(pairs[previous++]);
        const bool known = previous < pairs.size() && pairs[previous].key == key;
        nextPairs.push_back(known ? pairs[previous++] : NewPair(rawContacts[first]));
        events.push_back(TouchEvent(nextPairs.back(), known, first, last));
        first = last;
    }
    while (previous < pairs.size()) end(pairs[previous++]);
    std::swap(pairs, nextPairs);
    events.insert(events.end(), exits.begin(), exits.end());
}

PairRecord WorldCore::NewPair(const RawContact& contact)
{
    PairRecord record;
    record.key = contact.key;
    record.a = contact.point.thisCollider;
    record.b = contact.point.otherCollider;
    record.trigger = contact.point.thisCollider->isTrigger() || contact.point.otherCollider->isTrigger();
    return record;
}

// The enter or stay event of a pair from its points rawContacts[first, last): for solid pairs the points, their
// total impulse and the relative velocity at their centre.
PendingEvent WorldCore::TouchEvent(const PairRecord& record, bool known, std::size_t first, std::size_t last)
{
    PendingEvent event;
    event.phase = known ? ContactPhase::Stay : ContactPhase::Enter;
    event.trigger = record.trigger;
    event.a = record.a;
    event.b = record.b;
    event.key = record.key;
    event.heard = record.heard;
    if (record.trigger) return event;
    event.firstContact = eventContacts.size();
    event.contactCount = last - first;
    btVector3 center(0, 0, 0);
    btVector3 impulse(0, 0, 0);
    for (std::size_t i = first; i < last; ++i) {
        eventContacts.push_back(rawContacts[i].point);
        center += ToBt(rawContacts[i].point.point);
        impulse += rawContacts[i].impulseOnA;
    }
    center /= static_cast<btScalar>(last - first);
    const ContactPoint& sides = rawContacts[first].point;
    const btVector3 relative = PreStepPointVelocity(sides.otherCollider->state, center) -
                               PreStepPointVelocity(sides.thisCollider->state, center);
    event.relativeVelocityOfB = FromBt(relative);
    event.impulseOnA = FromBt(impulse);
    return event;
}

void WorldCore::ForgetPairsOf(const Collider& collider)
{
    const std::uint64_t sequence = collider.sequence;
    std::erase_if(pairs, [&](const PairRecord& record) { return record.key.a == sequence || record.key.b == sequence; });
    for (PendingEvent& event : events) {
        if (event.a.get() == &collider || event.b.get() == &collider) {
            event.a.reset();
            event.b.reset();
        }
    }
}

namespace {
// The objects whose components hear about a collider's contacts: its own and, when it moves with a body on
// another object, the body's object.
template <class Visit>
void ForEachReceivingObject(Collider& collider, const Visit& visit)
{
    visit(collider.gameObject());
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->gameObject() != &collider.gameObject()) {
        visit(body->gameObject());
    }
}

// The components of the receiving objects that are active and whose class listens for the hook.
void CollectReceivers(Collider& collider, ContactHook hook, std::vector<Ref<Component>>& receivers)
{
    receivers.clear();
    ForEachReceivingObject(collider, [&](GameObject& object) {
        if (!object.activeInHierarchy()) return;
        for (const auto& component : object.GetAllComponents()) {
            if (ComponentHooks::Hears(*component, hook)) receivers.emplace_back(component.get());
        }
    });
}

ContactHook HookOf(bool trigger, ContactPhase phase)
{
    if (trigger) {
        if (phase == ContactPhase::Enter) return kTriggerEnterHook;
        return phase == ContactPhase::Stay ? kTriggerStayHook : kTriggerExitHook;
    }
    if (phase == ContactPhase::Enter) return kCollisionEnterHook;
    return phase == ContactPhase::Stay ? kCollisionStayHook : kCollisionExitHook;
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

// Whether any receiver of the collider's contacts listens for the hook.
bool WorldCore::Heard(Collider& collider, ContactHook hook)
{
    return (HeardHooks(collider) & hook) != 0;
}

// The hooks the receivers of the collider's contacts listen for (all of them for a collider out of the world), kept
// until components come or go or the collider changes body.
std::uint8_t WorldCore::HeardHooks(Collider& collider)
{
    ColliderState* state = collider.state;
    if (!state) return 0xFF;
    const std::uint64_t epoch = collider.engine().componentEpoch() + 1;
    if (state->heardEpoch != epoch) {
        state->heardEpoch = epoch;
        state->heard = 0;
        ForEachReceivingObject(collider, [state](const GameObject& object) {
            for (const auto& component : object.GetAllComponents()) state->heard |= ComponentHooks::ContactHooksOf(*component);
        });
    }
    return state->heard;
}

// Both counts only grow, so their sum moves on with either.
std::uint64_t WorldCore::HeardStamp() const
{
    return engine.componentEpoch() + 1 + heardResets;
}

// A pair's answers are kept in its record, read with the event: while they hold, a pair nobody listens to is passed
// over without reading either collider. Answers asked anew go back to the record for the next step.
bool WorldCore::Unheard(const PendingEvent& event, ContactHook hook)
{
    const std::uint64_t stamp = HeardStamp();
    PairHeard heard = event.heard;
    if (heard.stamp != stamp) {
        Collider* a = event.a.get();
        Collider* b = event.b.get();
        if (!a || !b) return false;
        heard = {stamp, HeardHooks(*a), HeardHooks(*b)};
        const auto record = std::lower_bound(pairs.begin(), pairs.end(), event.key,
                                             [](const PairRecord& entry, const PairKey& key) { return entry.key < key; });
        if (record != pairs.end() && record->key == event.key) record->heard = heard;
    }
    if (((heard.a | heard.b) & hook) != 0) return false;
    if (crossCheckHeard) {
        Collider* a = event.a.get();
        Collider* b = event.b.get();
        if ((a && Heard(*a, hook)) || (b && Heard(*b, hook))) ++heardMismatches;
    }
    return true;
}

void WorldCore::Deliver()
{
    const auto send = [this](Collider& target, ContactHook listened, const auto& hook) {
        if (!Heard(target, listened)) return;
        CollectReceivers(target, listened, receivers);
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
        const ContactHook listened = HookOf(events[index].trigger, events[index].phase);
        if (events[index].phase != ContactPhase::Exit && Unheard(events[index], listened)) continue;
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
            send(*a, listened, trigger(*b));
            a = event.a.get();
            b = event.b.get();
            if (a && b) send(*b, listened, trigger(*a));
            continue;
        }
        if (!Heard(*a, listened) && !Heard(*b, listened)) continue;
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
        send(*a, listened, collide(seenByA));
        a = event.a.get();
        b = event.b.get();
        if (!a || !b) continue;
        const Collision seenByB = SeenFrom(*a, flippedContacts, -event.relativeVelocityOfB, -event.impulseOnA);
        send(*b, listened, collide(seenByB));
    }
    events.clear();
}

}   // namespace physics_detail
