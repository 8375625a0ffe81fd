#include "hull_shape.h"

#include <immintrin.h>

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
    wide = __builtin_cpu_supports("avx");
    const std::vector<btVector3> distinct = FirstOfEach(points);
    if (distinct.empty()) return;
    const std::size_t padded = (distinct.size() + 7) / 8 * 8;
    for (std::size_t i = 0; i < padded; ++i) {
        const btVector3& point = distinct[i < distinct.size() ? i : 0];
        xs.push_back(point.x());
        ys.push_back(point.y());
        zs.push_back(point.z());
    }
}

// Each lane keeps its largest dot so far and the first group of lanes that reached it (a larger dot, never an
// equal one, takes over, as in Bullet's loop; a NaN dot takes nothing). Of the lanes, the largest dot wins, and
// of equal ones the earliest point.
namespace {
struct LaneBests {
    alignas(32) float dots[8];
    alignas(32) float groups[8];   // -1 where no dot was taken; counts are whole numbers, exact in a float
};

void SearchFour(const float* xs, const float* ys, const float* zs, std::size_t count, const btVector3& toward, LaneBests& out)
{
    const __m128 dx = _mm_set1_ps(toward.x()), dy = _mm_set1_ps(toward.y()), dz = _mm_set1_ps(toward.z());
    __m128 best = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    __m128 bestGroup = _mm_set1_ps(-1.0f);
    __m128 group = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    for (std::size_t i = 0; i < count; i += 4) {
        const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(xs + i), dx), _mm_mul_ps(_mm_loadu_ps(ys + i), dy)),
                                      _mm_mul_ps(_mm_loadu_ps(zs + i), dz));
        const __m128 larger = _mm_cmpgt_ps(dot, best);
        best = _mm_max_ps(dot, best);
        bestGroup = _mm_or_ps(_mm_and_ps(larger, group), _mm_andnot_ps(larger, bestGroup));
        group = _mm_add_ps(group, one);
    }
    _mm_store_ps(out.dots, best);
    _mm_store_ps(out.groups, bestGroup);
}

__attribute__((target("avx"))) void SearchEight(const float* xs, const float* ys, const float* zs, std::size_t count,
                                                const btVector3& toward, LaneBests& out)
{
    const __m256 dx = _mm256_set1_ps(toward.x()), dy = _mm256_set1_ps(toward.y()), dz = _mm256_set1_ps(toward.z());
    __m256 best = _mm256_set1_ps(-std::numeric_limits<float>::infinity());
    __m256 bestGroup = _mm256_set1_ps(-1.0f);
    __m256 group = _mm256_setzero_ps();
    const __m256 one = _mm256_set1_ps(1.0f);
    for (std::size_t i = 0; i < count; i += 8) {
        const __m256 dot = _mm256_add_ps(
            _mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(xs + i), dx), _mm256_mul_ps(_mm256_loadu_ps(ys + i), dy)),
            _mm256_mul_ps(_mm256_loadu_ps(zs + i), dz));
        const __m256 larger = _mm256_cmp_ps(dot, best, _CMP_GT_OQ);
        best = _mm256_max_ps(dot, best);
        bestGroup = _mm256_or_ps(_mm256_and_ps(larger, group), _mm256_andnot_ps(larger, bestGroup));
        group = _mm256_add_ps(group, one);
    }
    _mm256_store_ps(out.dots, best);
    _mm256_store_ps(out.groups, bestGroup);
}

std::size_t Winner(const LaneBests& bests, int lanes)
{
    int winner = -1;
    int winnerLane = 0;
    for (int lane = 0; lane < lanes; ++lane) {
        if (bests.groups[lane] < 0.0f) continue;
        const int index = static_cast<int>(bests.groups[lane]) * lanes + lane;
        const float dot = bests.dots[lane];
        if (winner < 0 || dot > bests.dots[winnerLane] || (dot == bests.dots[winnerLane] && index < winner)) {
            winner = index;
            winnerLane = lane;
        }
    }
    return winner < 0 ? 0 : static_cast<std::size_t>(winner);
}
}   // namespace

void HullShape::UseNarrowSearch() { wide = false; }

btVector3 HullShape::localGetSupportingVertexWithoutMargin(const btVector3& direction) const
{
    if (xs.empty()) return btVector3(0, 0, 0);
    const btVector3 scaled = direction * m_localScaling;
    LaneBests bests;
    if (wide) {
        SearchEight(xs.data(), ys.data(), zs.data(), xs.size(), scaled, bests);
    } else {
        SearchFour(xs.data(), ys.data(), zs.data(), xs.size(), scaled, bests);
    }
    const std::size_t at = Winner(bests, wide ? 8 : 4);
    return btVector3(xs[at], ys[at], zs[at]) * m_localScaling;
}

}   // namespace physics_detail
