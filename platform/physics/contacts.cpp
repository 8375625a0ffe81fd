// Contacts and overlaps: read from Bullet's manifolds after the step, kept per collider pair, and delivered as
// enter/stay/exit hooks once per pair after the simulation (never from inside it).
#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "platform/physics/world_core.h"
#include "platform/same_bits.h"

namespace physics_detail {

namespace {
btVector3 PreStepPointVelocity(const ColliderState* collider, const btVector3& point)
{
    if (!collider || !collider->body) return btVector3(0, 0, 0);
    const BodyState& body = *collider->body;
    return body.preLinear + body.preAngular.cross(point - body.preCenter);
}

// What a manifold's second companion id tells the contact pass (Bullet makes every manifold with 0, and leaves
// the id alone): written by a trigger test alone since the pass last read it, or read since.
constexpr int kContactsWrittenAlone = 1;
constexpr int kContactsReadSinceWritten = 2;

// Manifolds are scattered and mostly not in the cache: the line of one's point count, bodies and companion ids is
// asked for this many manifolds ahead, and its first point's lines half as far ahead where it is to be read.
constexpr int kContactsPrefetchAhead = 8;

const char* ContactsTailOf(const btPersistentManifold& manifold)
{
    return reinterpret_cast<const char*>(&manifold) + sizeof(btManifoldPoint) * MANIFOLD_CACHE_SIZE;
}

void ContactsPrefetchPoint(const btPersistentManifold& manifold)
{
    if (manifold.m_companionIdB == kContactsReadSinceWritten) return;
    const char* start = reinterpret_cast<const char*>(&manifold);
    __builtin_prefetch(start);
    __builtin_prefetch(start + 64);
    __builtin_prefetch(start + 128);
}

bool ContactsSameContact(const RawContact& a, const RawContact& b)
{
    const ContactPoint& p = a.point;
    const ContactPoint& q = b.point;
    return a.key == b.key && SameBits(p.point, q.point) && SameBits(p.normal, q.normal) &&
           p.thisCollider == q.thisCollider && p.otherCollider == q.otherCollider &&
           SameBits(p.separation, q.separation) && SameBits(FromBt(a.impulseOnA), FromBt(b.impulseOnA));
}

constexpr int kContactsRadixBits = 8;
constexpr std::size_t kContactsRadixBuckets = std::size_t{1} << kContactsRadixBits;

// One stable pass of a sort by one byte of a side's sequence, from `runs` into `out`.
template <class Side>
void ContactsSortPass(const std::vector<SortedRun>& runs, std::vector<SortedRun>& out, int shift, const Side& side)
{
    std::array<std::uint32_t, kContactsRadixBuckets> starts{};
    for (const SortedRun& run : runs) ++starts[(side(run) >> shift) & (kContactsRadixBuckets - 1)];
    std::uint32_t total = 0;
    for (std::uint32_t& start : starts) total += std::exchange(start, total);
    for (const SortedRun& run : runs) out[starts[(side(run) >> shift) & (kContactsRadixBuckets - 1)]++] = run;
}

// Sorts the runs, given in reading order, by pair key: a byte at a time, the second side's sequence first, each
// pass keeping the order of the one before, so that runs of one pair stay in reading order. Only the bytes that
// the highest sequences use are passed over. `spare` is room for the passes.
void ContactsSortRuns(std::vector<SortedRun>& runs, std::vector<SortedRun>& spare)
{
    std::uint64_t highestA = 0;
    std::uint64_t highestB = 0;
    for (const SortedRun& run : runs) {
        highestA = std::max(highestA, run.key.a);
        highestB = std::max(highestB, run.key.b);
    }
    const int bitsA = static_cast<int>(std::bit_width(highestA));
    const int bitsB = static_cast<int>(std::bit_width(highestB));
    spare.resize(runs.size());
    const auto second = [](const SortedRun& run) { return run.key.b; };
    const auto first = [](const SortedRun& run) { return run.key.a; };
    for (int shift = 0; shift < bitsB; shift += kContactsRadixBits) {
        ContactsSortPass(runs, spare, shift, second);
        runs.swap(spare);
    }
    for (int shift = 0; shift < bitsA; shift += kContactsRadixBits) {
        ContactsSortPass(runs, spare, shift, first);
        runs.swap(spare);
    }
}

// Whether last step's order of the runs, `sorted`, is still their order: the same number of runs, and each place
// taking the run with the key it held. The keys then come in order, and the runs of one key in increasing reading
// order as they did, so this is the order the sort would give.
bool ContactsOrderHolds(const std::vector<SortedRun>& sorted, const std::vector<RawContactRun>& runs)
{
    if (sorted.size() != runs.size()) return false;
    for (const SortedRun& place : sorted) {
        if (runs[place.run].key != place.key) return false;
    }
    return true;
}

// The runs as the sort takes them: each with its key and its place in reading order.
void ContactsRunsToSort(const std::vector<RawContactRun>& runs, std::vector<SortedRun>& out)
{
    out.clear();
    for (std::size_t i = 0; i < runs.size(); ++i) out.push_back({runs[i].key, static_cast<std::uint32_t>(i)});
}

bool ContactsSameSides(const ManifoldSides& a, const ManifoldSides& b)
{
    return a.manifold == b.manifold && a.index0 == b.index0 && a.index1 == b.index1 && a.touching == b.touching &&
           a.swapped == b.swapped && a.key == b.key && a.thisCollider == b.thisCollider &&
           a.otherCollider == b.otherCollider;
}
}   // namespace

// Appends the touching points of the manifold, with the colliders they name, to `out`; `sides` are those last
// read from it, and become those of its last touching point.
inline void WorldCore::ReadPoints(const btPersistentManifold& manifold, ManifoldSides& sides,
                                  std::vector<RawContact>& out)
{
    const int count = manifold.getNumContacts();
    for (int j = 0; j < count; ++j) {
        const btManifoldPoint& point = manifold.getContactPoint(j);
        if (point.getDistance() > kContactReportDistance) continue;
        if (sides.manifold && sides.index0 == point.m_index0 && sides.index1 == point.m_index1) {
            ++knownManifoldSides;
            if (crossCheckContacts && !ContactsSameSides(sides, SidesOf(manifold, point))) ++contactMismatches;
        } else {
            sides = SidesOf(manifold, point);
        }
        if (!sides.touching) continue;
        // Bullet's normal points from body 1 to body 0.
        btVector3 normal = point.m_normalWorldOnB;
        btVector3 impulse = point.m_normalWorldOnB * point.getAppliedImpulse();
        if (sides.swapped) {
            normal = -normal;
            impulse = -impulse;
        }
        // Written in place: a contact put together on the stack and copied is read back before it is stored.
        RawContact& contact = out.emplace_back();
        contact.key = sides.key;
        contact.order = static_cast<std::uint32_t>(out.size() - 1);
        contact.point.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        contact.point.normal = FromBt(normal);
        contact.point.thisCollider = sides.thisCollider;
        contact.point.otherCollider = sides.otherCollider;
        contact.point.separation = point.getDistance();
        contact.impulseOnA = impulse;
    }
}

// The points last read from a manifold unchanged since, taken from last step's list.
inline void WorldCore::TakeLastPoints(const btPersistentManifold& manifold, ManifoldSides& sides)
{
    ++keptManifoldPoints;
    for (std::uint32_t i = 0; i < sides.contactCount; ++i) {
        RawContact& contact = readContacts.emplace_back(previousContacts[sides.firstContact + i]);
        contact.order = static_cast<std::uint32_t>(readContacts.size() - 1);
    }
    if (!crossCheckContacts) return;
    checkedContacts.clear();
    ManifoldSides again = sides;
    ReadPoints(manifold, again, checkedContacts);
    const auto taken = readContacts.end() - sides.contactCount;
    if (!std::equal(taken, readContacts.end(), checkedContacts.begin(), checkedContacts.end(), ContactsSameContact)) {
        ++contactMismatches;
    }
}

void NoteTriggerManifoldWritten(btPersistentManifold& manifold, bool alone)
{
    manifold.m_companionIdB = alone ? kContactsWrittenAlone : 0;
}

// The colliders a manifold point names, in pair order.
ManifoldSides WorldCore::SidesOf(const btPersistentManifold& manifold, const btManifoldPoint& point)
{
    ManifoldSides sides;
    sides.manifold = &manifold;
    sides.index0 = point.m_index0;
    sides.index1 = point.m_index1;
    const ColliderState* first = ColliderOf(manifold.getBody0(), point.m_index0);
    const ColliderState* second = ColliderOf(manifold.getBody1(), point.m_index1);
    if (!first || !second || first == second) return sides;
    sides.swapped = second->sequence < first->sequence;
    if (sides.swapped) std::swap(first, second);
    sides.touching = true;
    sides.key = {first->sequence, second->sequence};
    sides.thisCollider = first->owner;
    sides.otherCollider = second->owner;
    return sides;
}

// The sides last read from the manifold, kept while it lives: its two objects stay in the world for all of its
// life, and which colliders they stand for is only set while they are out of it. Bullet makes every manifold
// with a companion id of 0, so a new one never finds the sides of one that was freed where it stands.
inline ManifoldSides WorldCore::KnownSides(const btPersistentManifold& manifold) const
{
    const int slot = manifold.m_companionIdA - 1;
    if (slot < 0 || static_cast<std::size_t>(slot) >= manifoldSides.size()) return {};
    const ManifoldSides& known = manifoldSides[static_cast<std::size_t>(slot)];
    return known.manifold == &manifold ? known : ManifoldSides{};
}

// Every touching manifold point of the step, sides swapped where needed so that `a` is the collider created
// first, in reading order, and the runs of them in pair order. A manifold that only a trigger test writes, and
// that it has not written since it was last read here, is not read again: its points are those read last time.
void WorldCore::ReadManifolds()
{
    std::swap(readContacts, previousContacts);
    readContacts.clear();
    nextManifoldSides.clear();
    const int manifolds = dispatcher.getNumManifolds();
    btPersistentManifold* const* all = dispatcher.getInternalManifoldPointer();
    for (int i = 0; i < manifolds; ++i) {
        if (i + kContactsPrefetchAhead < manifolds) __builtin_prefetch(ContactsTailOf(*all[i + kContactsPrefetchAhead]));
        if (i + kContactsPrefetchAhead / 2 < manifolds) ContactsPrefetchPoint(*all[i + kContactsPrefetchAhead / 2]);
        btPersistentManifold& manifold = *all[i];
        // Worked on in place: sides put together on the stack and copied are read back before they are stored.
        ManifoldSides& sides = nextManifoldSides.emplace_back(KnownSides(manifold));
        const auto first = static_cast<std::uint32_t>(readContacts.size());
        if (sides.manifold && manifold.m_companionIdB == kContactsReadSinceWritten) {
            TakeLastPoints(manifold, sides);
        } else {
            ReadPoints(manifold, sides, readContacts);
            if (manifold.m_companionIdB == kContactsWrittenAlone) manifold.m_companionIdB = kContactsReadSinceWritten;
        }
        sides.firstContact = first;
        sides.contactCount = static_cast<std::uint32_t>(readContacts.size()) - first;
        manifold.m_companionIdA = static_cast<int>(i) + 1;
    }
    std::swap(manifoldSides, nextManifoldSides);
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
    SortRuns();
}

// The runs in pair order. The set of touching pairs and the order of the manifolds mostly stay from step to step,
// so last step's order is kept while it still holds.
void WorldCore::SortRuns()
{
    if (ContactsOrderHolds(sortedRuns, rawContactRuns)) {
        ++keptContactOrders;
        if (crossCheckContacts) CheckContactOrder();
        return;
    }
    ContactsRunsToSort(rawContactRuns, sortedRuns);
    ContactsSortRuns(sortedRuns, sortedRunsSpare);
}

void WorldCore::CheckContactOrder()
{
    ContactsRunsToSort(rawContactRuns, sortedRunsSpare);
    std::vector<SortedRun> spare;
    ContactsSortRuns(sortedRunsSpare, spare);
    const auto same = [](const SortedRun& a, const SortedRun& b) { return a.key == b.key && a.run == b.run; };
    if (!std::equal(sortedRuns.begin(), sortedRuns.end(), sortedRunsSpare.begin(), sortedRunsSpare.end(), same)) {
        ++contactMismatches;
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
    for (std::size_t first = 0; first < sortedRuns.size();) {
        const PairKey key = sortedRuns[first].key;
        std::size_t last = first + 1;
        while (last < sortedRuns.size() && sortedRuns[last].key == key) ++last;
        while (previous < pairs.size() && pairs[previous].key < key) end(pairs[previous++]);
        const bool known = previous < pairs.size() && pairs[previous].key == key;
        nextPairs.push_back(known ? pairs[previous++] : NewPair(readContacts[rawContactRuns[sortedRuns[first].run].order]));
        TouchEvent(events.emplace_back(), nextPairs.back(), known, first, last);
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

// Fills in the enter or stay event of a pair from the points of its runs sortedRuns[first, last): for solid pairs the
// points, their total impulse and the relative velocity at their centre.
inline void WorldCore::TouchEvent(PendingEvent& event, const PairRecord& record, bool known, std::size_t first,
                                  std::size_t last)
{
    event.phase = known ? ContactPhase::Stay : ContactPhase::Enter;
    event.trigger = record.trigger;
    event.a = record.a;
    event.b = record.b;
    event.key = record.key;
    event.heard = record.heard;
    if (record.trigger) return;
    event.firstContact = eventContacts.size();
    btVector3 center(0, 0, 0);
    btVector3 impulse(0, 0, 0);
    for (std::size_t place = first; place < last; ++place) {
        const RawContactRun& run = rawContactRuns[sortedRuns[place].run];
        for (std::size_t i = run.order; i < run.order + run.count; ++i) {
            eventContacts.push_back(readContacts[i].point);
            center += ToBt(readContacts[i].point.point);
            impulse += readContacts[i].impulseOnA;
        }
    }
    event.contactCount = eventContacts.size() - event.firstContact;
    center /= static_cast<btScalar>(event.contactCount);
    const ContactPoint& sides = eventContacts[event.firstContact];
    const btVector3 relative = PreStepPointVelocity(sides.otherCollider->state, center) -
                               PreStepPointVelocity(sides.thisCollider->state, center);
    event.relativeVelocityOfB = FromBt(relative);
    event.impulseOnA = FromBt(impulse);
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
