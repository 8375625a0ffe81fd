/*
 * Fetches the pool's particle systems for its type, moves them to the wanted point and plays them.
 * Both play methods fetch anew, while Stop_VFX works on the list from the last successful fetch.
 */
#include "world/props/ZAV_CrashableObject_VFX.h"

#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/physics_types.h"

void ZAV_CrashableObject_VFX::Play_VFX_AtPoint(const Collision& collision)
{
    if (!FetchSystems()) return;
    // A collision that reports no contacts plays at the slot itself.
    PlayAt(collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position());
}

void ZAV_CrashableObject_VFX::Play_VFX()
{
    if (!FetchSystems()) return;
    PlayAt(transform().position());
}

void ZAV_CrashableObject_VFX::Stop_VFX()
{
    // Before a first successful fetch the list is normally empty and nothing is stopped.
    for (const Ref<ParticleSystem>& system : particleArrayRef) {
        if (system) system->Stop();
    }
}

bool ZAV_CrashableObject_VFX::FetchSystems()
{
    const VFX_PoolManager* pool = VFX_PoolManager::instance();
    if (!pool) return false;
    const ParticleSystemArray* systems = pool->GetVFX(VFX_Type);
    if (!systems || systems->empty()) {
        engine().log().Error("VFX is missing");
        return false;
    }
    // Reached only with systems to play, so a failed fetch leaves the earlier list in place for
    // Stop_VFX.
    particleArrayRef = *systems;
    return true;
}

void ZAV_CrashableObject_VFX::PlayAt(const Vector3& position)
{
    for (const Ref<ParticleSystem>& system : particleArrayRef) {
        if (!system) continue;
        system->transform().SetPosition(position);
        system->Play();
    }
}
