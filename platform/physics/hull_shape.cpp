#include "hull_shape.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace physics_detail {

namespace {
using PointBits = std::array<std::uint32_t, 3>;

PointBits BitsOf(const btVector3& point)
{
    PointBits bits;
    std::memcpy(bits.data(), point.m_floats, sizeof(bits));
    return bits;
}

// A later copy of a point never wins the search (the first point of the largest dot does), so each point is
// searched once, at its first place. The mesh hulls of the cars repeat most vertices (one per face corner).
std::vector<btVector3> FirstOfEach(const std::vector<btVector3>& points)
{
    std::vector<std::size_t> order(points.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return BitsOf(points[a]) < BitsOf(points[b]); });
    std::vector<bool> first(points.size(), false);
    for (std::size_t k = 0; k < order.size(); ++k) {
        first[order[k]] = k == 0 || BitsOf(points[order[k]]) != BitsOf(points[order[k - 1]]);
    }
    std::vector<btVector3> distinct;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (first[i]) distinct.push_back(points[i]);
    }
    return distinct;
}
}   // namespace

HullShape::HullShape(const std::vector<btVector3>& points)
{
    for (const btVector3& point : points) addPoint(point, false);
    recalcLocalAabb();
    m_shapeType = CUSTOM_POLYHEDRAL_SHAPE_TYPE;
    const std::vector<btVector3> distinct = FirstOfEach(points);
    if (distinct.empty()) return;
    const std::size_t padded = (distinct.size() + 3) / 4 * 4;
    for (std::size_t i = 0; i < padded; ++i) {
        const btVector3& point = distinct[i < distinct.size() ? i : 0];
        xs.push_back(point.x());
        ys.push_back(point.y());
        zs.push_back(point.z());
    }
}

// Each lane keeps its largest dot so far and the first group of four that reached it (a larger dot, never an
// equal one, takes over, as in Bullet's loop; a NaN dot takes nothing). Of the lanes, the largest dot wins, and
// of equal ones the earliest point.
btVector3 HullShape::localGetSupportingVertexWithoutMargin(const btVector3& direction) const
{
    if (xs.empty()) return btVector3(0, 0, 0);
    const btVector3 scaled = direction * m_localScaling;
    const __m128 dx = _mm_set1_ps(scaled.x()), dy = _mm_set1_ps(scaled.y()), dz = _mm_set1_ps(scaled.z());
    __m128 best = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    __m128i bestGroup = _mm_set1_epi32(-1);
    __m128i group = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi32(1);
    for (std::size_t i = 0; i < xs.size(); i += 4) {
        const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&xs[i]), dx), _mm_mul_ps(_mm_loadu_ps(&ys[i]), dy)),
                                      _mm_mul_ps(_mm_loadu_ps(&zs[i]), dz));
        const __m128i larger = _mm_castps_si128(_mm_cmpgt_ps(dot, best));
        best = _mm_max_ps(dot, best);
        bestGroup = _mm_or_si128(_mm_and_si128(larger, group), _mm_andnot_si128(larger, bestGroup));
        group = _mm_add_epi32(group, one);
    }
    alignas(16) float dots[4];
    alignas(16) int groups[4];
    _mm_store_ps(dots, best);
    _mm_store_si128(reinterpret_cast<__m128i*>(groups), bestGroup);
    int winner = -1;
    for (int lane = 0; lane < 4; ++lane) {
        if (groups[lane] < 0) continue;
        const int index = groups[lane] * 4 + lane;
        if (winner < 0 || dots[lane] > dots[winner % 4] || (dots[lane] == dots[winner % 4] && index < winner)) winner = index;
    }
    const std::size_t at = winner < 0 ? 0 : static_cast<std::size_t>(winner);
    return btVector3(xs[at], ys[at], zs[at]) * m_localScaling;
}

}   // namespace physics_detail
