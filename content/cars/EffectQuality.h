// The graphics profile's say on the drive's effects: particle emitters keep a share of their particle budget,
// tire marks keep fewer and longer marks and tire smoke fades sooner on the low profiles.
#pragma once

#include <vector>

class GameObject;
class ParticleQuality;
class ParticleSystem;
class TireMarksQuality;
class TireMarksRenderer;
class TireSmokeParticleQuality;
class ZAV_TireSmoke;

namespace EffectQuality {
// Low keeps a quarter of the emitter's particles, Medium half, High and Ultra all of them.
ParticleQuality& TrimParticles(ParticleSystem& emitter);
// On `holder`: the marks of each surface and the centre marks (a quarter of the budget) per profile.
TireMarksQuality& TrimTireMarks(GameObject& holder, const std::vector<TireMarksRenderer*>& marks,
                                const std::vector<TireMarksRenderer*>& extraMarks);
TireSmokeParticleQuality& TrimTireSmoke(ZAV_TireSmoke& smoke);
}  // namespace EffectQuality
