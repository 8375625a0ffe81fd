#include <algorithm>

#include "platform/physics/world_core.h"

namespace physics_detail {

namespace {
constexpr std::size_t kPartnersRoom = 8;   // partners a new slot keeps room for
}   // namespace

int ProxyPairCache::SlotOf(const btBroadphaseProxy& proxy) const
{
    if (!tracking) return -1;
    return static_cast<const btCollisionObject*>(proxy.m_clientObject)->getUserIndex();
}

void ProxyPairCache::Track(btCollisionObject& object)
{
    if (!tracking) return;
    int slot = 0;
    if (freeSlots.empty()) {
        slot = static_cast<int>(partners.size());
        partners.emplace_back().reserve(kPartnersRoom);
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    object.setUserIndex(slot);
}

// A proxy's pairs are all gone by the time it is destroyed.
void ProxyPairCache::Forget(btCollisionObject& object)
{
    const int slot = object.getUserIndex();
    if (!tracking || slot < 0) return;
    partners[static_cast<std::size_t>(slot)].clear();
    freeSlots.push_back(slot);
    object.setUserIndex(-1);
}

void ProxyPairCache::Link(btBroadphaseProxy* proxy, btBroadphaseProxy* partner)
{
    const int slot = SlotOf(*proxy);
    if (slot >= 0) partners[static_cast<std::size_t>(slot)].push_back(partner);
}

// A slot lists its partners in no particular order: their pairs' places give the order.
void ProxyPairCache::Unlink(btBroadphaseProxy* proxy, btBroadphaseProxy* partner)
{
    const int slot = SlotOf(*proxy);
    if (slot < 0) return;
    auto& list = partners[static_cast<std::size_t>(slot)];
    const auto entry = std::find(list.begin(), list.end(), partner);
    if (entry == list.end()) {
        if (crossCheck) ++mismatches;
        return;
    }
    *entry = list.back();
    list.pop_back();
}

btBroadphasePair* ProxyPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1)
{
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() == before) return pair;
    Link(proxy0, proxy1);
    Link(proxy1, proxy0);
    return pair;
}

void* ProxyPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                            btDispatcher* dispatcher)
{
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() == before) return info;
    Unlink(proxy0, proxy1);
    Unlink(proxy1, proxy0);
    return info;
}

void ProxyPairCache::cleanOverlappingPair(btBroadphasePair& pair, btDispatcher* dispatcher)
{
    if (logging) cleaned.emplace_back(pair.m_pProxy0->getUid(), pair.m_pProxy1->getUid());
    btHashedOverlappingPairCache::cleanOverlappingPair(pair, dispatcher);
}

bool ProxyPairCache::FindPlaces(btBroadphaseProxy& proxy)
{
    const int slot = SlotOf(proxy);
    if (slot < 0) return false;
    places.clear();
    for (btBroadphaseProxy* partner : partners[static_cast<std::size_t>(slot)]) {
        const btBroadphasePair* pair = findPair(&proxy, partner);
        if (!pair) {
            if (crossCheck) ++mismatches;   // the partners were not kept right: Bullet's walk takes over
            return false;
        }
        places.push_back(static_cast<int>(pair - &getOverlappingPairArray()[0]));
    }
    std::sort(places.begin(), places.end());
    return true;
}

// Bullet's walk cleans the pairs it meets in the array's order.
void ProxyPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    const bool checking = crossCheck && tracking;
    if (checking) ExpectWalk(*proxy, false);
    if (FindPlaces(*proxy)) {
        btBroadphasePairArray& array = getOverlappingPairArray();
        for (const int place : places) cleanOverlappingPair(array[place], dispatcher);
    } else {
        btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    }
    if (checking) CompareWithWalk();
}

// Bullet's walk stays at a place whose pair it removed, where the last pair now stands: when that one is also the
// proxy's (the highest place left), it is removed there next; otherwise the walk goes on to the next place.
void ProxyPairCache::RemoveShort(btDispatcher* dispatcher)
{
    btBroadphasePairArray& array = getOverlappingPairArray();
    std::size_t low = 0;
    std::size_t high = places.size();
    while (low < high) {
        const int last = array.size() - 1;
        btBroadphasePair& pair = array[places[low]];
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        if (high - 1 > low && places[high - 1] == last) {
            --high;
        } else {
            ++low;
        }
    }
}

void ProxyPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    const bool checking = crossCheck && tracking;
    if (checking) ExpectWalk(*proxy, true);
    if (FindPlaces(*proxy)) {
        ++shortWalks;
        RemoveShort(dispatcher);
    } else {
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    }
    if (checking) CompareWithWalk();
}

std::vector<std::pair<int, int>> ProxyPairCache::Layout() const
{
    std::vector<std::pair<int, int>> layout;
    const btBroadphasePairArray& array = getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) layout.emplace_back(array[i].m_pProxy0->getUid(), array[i].m_pProxy1->getUid());
    return layout;
}

// Bullet's own walk on a copy of the pairs (without their algorithms), logging the pairs it cleans, which every
// removal does too; then the pairs this cache cleans are logged alike.
void ProxyPairCache::ExpectWalk(btBroadphaseProxy& proxy, bool removing)
{
    ProxyPairCache walked;
    walked.tracking = false;
    const btBroadphasePairArray& array = getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) walked.addOverlappingPair(array[i].m_pProxy0, array[i].m_pProxy1);
    walked.logging = true;
    if (removing) {
        walked.btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(&proxy, nullptr);
    } else {
        walked.btHashedOverlappingPairCache::cleanProxyFromPairs(&proxy, nullptr);
    }
    expectedCleaned = std::move(walked.cleaned);
    expectedLayout = walked.Layout();
    cleaned.clear();
    logging = true;
}

void ProxyPairCache::CompareWithWalk()
{
    logging = false;
    if (cleaned != expectedCleaned || Layout() != expectedLayout) ++mismatches;
}

}   // namespace physics_detail
