/*
 * Both lookups are linear scans that return a pointer into the pool's own vector, so the result
 * must not be kept across changes to that vector.
 */
#include "world/props/VFX_PoolManager.h"

const ParticleSystemArray* VFX_PoolManager::GetVFX(VFX_ID type) const
{
    for (const VFX_Data& entry : VFX_Pool) {
        if (entry.vfxType == type) return &entry.particleSystemArray;
    }
    return nullptr;
}

const ParticleSystemArray* VFX_PoolManager::GetVegetationVFX(CrashableParticleVfxType type) const
{
    for (const VFX_Vegetation_Data& entry : VFX_Vegetation_Pool) {
        if (entry.vfxVegetationTYpe == type) return &entry.particleSystemArray;
    }
    return nullptr;
}
