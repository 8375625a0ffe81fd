// An effect slot on a crashable prop: plays the scene's shared particle systems of its type at a hit's contact
// point or at the slot itself.
#pragma once

#include "platform/component.h"
#include "world/props/VFX_PoolManager.h"

struct Collision;

class ZAV_CrashableObject_VFX : public Component {
public:
    VFX_ID VFX_Type = VFX_ID::none;
    ParticleSystemArray particleArrayRef;

    void Play_VFX_AtPoint(const Collision& collision);
    void Play_VFX();
    void Stop_VFX();

private:
    // False when the effect cannot play (no pool, or the pool lacks the type: logged).
    bool FetchSystems();
    void PlayAt(const Vector3& position);
};
