// A burst of wood, sparks or leaves when the player's car drives through a prop or plant, scaled by how fast
// the toucher went. The systems come from the scene's effect pool or are set on the object.
#pragma once

#include <vector>

#include "frame/audio/SoundTypes.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "world/props/VFX_ID.h"

class MeshRenderer;
class ParticleSystem;
class Rigidbody;

// The speed scaling every crash burst uses: the squared speed over a limit, then speed and size from it.
struct CrashBurstScale {
    float normalizedVelocity = 0.0f;
    float particlesVelocity = 0.0f;
    float particlesSize = 0.0f;

    // The body a collider moves with (also before the physics world has taken it in).
    static const Rigidbody* BodyOf(const Collider& collider);
    static CrashBurstScale Of(const Vector3& velocity, float rigidbodyVelocityLimit, float particlesMaxVelocity,
                              bool changeSize, float maxSize, float minSize);
    // Gives a system the speed multiplier and, with size scaling, the start size.
    void ApplyTo(ParticleSystem& system, bool changeSize) const;
};

class ZAV_CrashableParticles : public Component {
public:
    VFX_ID VFX_Type = VFX_ID::none;
    bool useVFXPool = true;
    std::vector<Ref<ParticleSystem>> CrashableParticleVFX;
    bool ActivateOnTriggerEnter = true;
    bool ActivateOnCollision = true;
    bool OnlyOnce = false;
    GAMEPLAY_FX_SOUND_TYPE SoundType = GAMEPLAY_FX_SOUND_TYPE::None;
    float rigidbodyVelocityLimit = 40.0f;
    float particlesMaxVelocity = 4.0f;
    bool changeParticleSizeWithCollisionSpeed = false;
    float maxParticleSizeWithCollision = 3.0f;
    float minParticleSizeWithCollision = 0.5f;
    float normalizedVelocity = 0.0f;
    float particlesVelocity = 0.0f;
    float particlesSize = 0.0f;
    bool alreadyTriggered = false;
    bool MustHideMesh = false;
    std::vector<Ref<MeshRenderer>> meshesToHide;

    virtual void Play_VFX(Collider& collider);
    virtual void Play_VFX();
    virtual void HideMeshes();
    void Sound_SFX();

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    // Refreshes the systems from the pool when it is used; false when there are none to play.
    virtual bool FetchSystems();
    CrashBurstScale Scale(const Collider& toucher);
    void AfterFiring();
};
