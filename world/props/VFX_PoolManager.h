// The scene's crash-effect particle systems: one fixed set per effect type, shared by every prop, so a later
// hit moves and restarts the same systems instead of creating new ones.
#pragma once

#include <vector>

#include "frame/Singleton.h"
#include "platform/object.h"
#include "world/props/VFX_ID.h"

class ParticleSystem;

using ParticleSystemArray = std::vector<Ref<ParticleSystem>>;

struct VFX_Data {
    VFX_ID vfxType = VFX_ID::none;
    ParticleSystemArray particleSystemArray;
};

struct VFX_Vegetation_Data {
    CrashableParticleVfxType vfxVegetationTYpe = CrashableParticleVfxType::none;
    ParticleSystemArray particleSystemArray;
};

class VFX_PoolManager : public ZUNO::SceneSingleton<VFX_PoolManager> {
public:
    // The first entry's systems for that type, or null when the scene has none.
    const ParticleSystemArray* GetVFX(VFX_ID type) const;
    const ParticleSystemArray* GetVegetationVFX(CrashableParticleVfxType type) const;

    std::vector<VFX_Data> VFX_Pool;
    std::vector<VFX_Vegetation_Data> VFX_Vegetation_Pool;
};
