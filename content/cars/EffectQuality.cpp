/*
 * Attaches a quality component to an emitter, a holder of tire marks or a tire smoke effect, and
 * fills it with one row per graphics profile. The rows come from a single shared table, so a
 * change there reaches all three functions. Nothing is trimmed here; the functions only store the
 * limits.
 */
#include "content/cars/EffectQuality.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/particles.h"
#include "vehicle/physics/TireMarksRenderer.h"
#include "vehicle/physics/ZAV_TireSmoke.h"
#include "world/quality/ParticleQuality.h"
#include "world/quality/TireMarksQuality.h"
#include "world/quality/TireSmokeParticleQuality.h"

namespace {
using Profile = PerformanceProfileRuntime::PerfomanceProfiles;

struct Share {
    Profile profile;
    float particles;    // of the emitter's budget
    int marks;          // per surface
    float markSpacing;  // metres
    float smokeSeconds;
};

// Low covers about 77 metres of marks (256 at 0.3), while Medium and High both cover about 102
// (512 at 0.2, 1024 at 0.1). Ultra repeats High.
constexpr Share kShares[] = {
    {Profile::Low, 0.25f, 256, 0.3f, 2.0f},
    {Profile::Medium, 0.5f, 512, 0.2f, 4.0f},
    {Profile::High, 1.0f, 1024, 0.1f, 7.0f},
    {Profile::Ultra, 1.0f, 1024, 0.1f, 7.0f},
};
}  // namespace

ParticleQuality& EffectQuality::TrimParticles(ParticleSystem& emitter)
{
    auto& quality = emitter.gameObject().AddComponent<ParticleQuality>();
    quality.emmiter = emitter;
    quality.overrideMaxParticles = true;
    // The budget is read now, so the emitter's maximum must be set beforehand.
    const int budget = emitter.main.maxParticles;
    for (const Share& share : kShares) {
        ParticleQuality::PerfomanceConfig row;
        row.profile = share.profile;
        // The product is cut to a whole number but never below 1: a budget of 120 gives 30 on Low,
        // and 3 gives 1 instead of 0.
        row.maxParticles = std::max(1, static_cast<int>(static_cast<float>(budget) * share.particles));
        quality.perfomanceConfig.push_back(row);
    }
    return quality;
}

TireMarksQuality& EffectQuality::TrimTireMarks(GameObject& holder, const std::vector<TireMarksRenderer*>& marks,
                                               const std::vector<TireMarksRenderer*>& extraMarks)
{
    auto& quality = holder.AddComponent<TireMarksQuality>();
    // Null entries are skipped, so positions in the stored list can differ from those passed in.
    for (TireMarksRenderer* renderer : marks) {
        if (renderer) quality.tireMarks.emplace_back(*renderer);
    }
    for (TireMarksRenderer* renderer : extraMarks) {
        if (renderer) quality.tireMarks_extra.emplace_back(*renderer);
    }
    for (const Share& share : kShares) quality.perfomanceConfig.push_back({share.profile, share.marks, share.markSpacing});
    return quality;
}

TireSmokeParticleQuality& EffectQuality::TrimTireSmoke(ZAV_TireSmoke& smoke)
{
    auto& quality = smoke.gameObject().AddComponent<TireSmokeParticleQuality>();
    quality.zavTireSmoke = smoke;
    quality.overridemaxLifetime = true;
    for (const Share& share : kShares) quality.perfomanceConfig.push_back({share.profile, share.smokeSeconds});
    return quality;
}
