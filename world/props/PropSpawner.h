// A spawner point in the map: a cheap far model while the player is away, a full pooled prop (usually a
// crashable) while the player's prop-detection sphere holds it. The prop goes back to its pool when the sphere
// leaves, unless it was knocked about: then its crashable's return watch decides.
#pragma once

#include "platform/object.h"
#include "world/props/PropVariant.h"
#include "world/props/SceneryObjectSpawner.h"

class GameObject;
class LODGroup;
class PoolManager;
class PropVariantBehaviour;
class ZAV_CrashableObject;
class ZAV_CrashableObject_VFX;

class PropSpawner : public SceneryObjectSpawner {
public:
    Ref<GameObject> prefabReference_LOD3;
    bool AllowInChallenge = true;
    bool RescaleProp = true;
    bool forceLOD3withLodGroup = false;
    PropVariant propVariant = PropVariant::none;
    Ref<GameObject> VFX_Parent;
    Ref<GameObject> spawnPosition;
    Ref<PropVariantBehaviour> propVariantBehaviour;
    Ref<PropVariantBehaviour> propVariantBehaviour_lod3;
    Ref<ZAV_CrashableObject_VFX> crashableObject_VFX;
    Ref<ZAV_CrashableObject> crashableLogic;
    Ref<LODGroup> lod3LODGroup;
    bool virtualLOD3Enabled = true;
    bool shouldLoadLOD3 = true;
    bool isActive = true;
    Ref<PoolManager> propSpawnerManager;

    void SpawnPropElement() override;
    void DespawnPropElement(bool forcedDespawn) override;

    virtual void UpdateProfiles();
    virtual void PaintLOD0() {}
    virtual void PaintLOD3() {}
    virtual void InstantiateLOD0();
    virtual void InstantiateLOD3();
    virtual void Spawn_LOD3();
    virtual void PullPropElementCallback(PropElement* element);

    void Despawn_LOD3();
    void DeInstantiatePropForChallenge();
    void UpdateLOD3_LODGroup(bool actionPhase_propsLOD3Enabled);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnDespawned();
    void PlaceStaticEffect();

    bool insidePull = false;   // an answer within the pull comes before the far model is hidden
};
