/*
 * Switches one map point between its far model and a pooled prop. InstantiateLOD0 pulls a prop
 * through PoolManager and hides the far model; InstantiateLOD3 releases the prop and shows the far
 * model again. Because a pull may be answered at once or much later, virtualLOD3Enabled records
 * which side the spawner is on, even when the profile keeps the far model hidden. A released prop
 * stays in propObject until the element raises Despawned.
 */
#include "world/props/PropSpawner.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/game_object.h"
#include "platform/lod.h"
#include "world/props/PoolManager.h"
#include "world/props/PropElement.h"
#include "world/props/ZAV_CrashableObject.h"
#include "world/props/ZAV_CrashableObject_VFX.h"
#include "world/quality/ActionPhaseModule.h"
#include "world/quality/PerformanceManager.h"

void PropSpawner::OnEnable()
{
    Spawn_LOD3();
    if (!AllowInChallenge) {
        // Removing before adding keeps a single registration for the handler when the spawner is
        // enabled again.
        ActionPhaseLogic::OnChallengeStart.Remove(this, &PropSpawner::DeInstantiatePropForChallenge);
        ActionPhaseLogic::OnChallengeStart.Add(this, &PropSpawner::DeInstantiatePropForChallenge);
    }
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &PropSpawner::UpdateProfiles);
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &PropSpawner::UpdateProfiles);
    UpdateProfiles();
}

void PropSpawner::OnDisable()
{
    ActionPhaseLogic::OnChallengeStart.Remove(this, &PropSpawner::DeInstantiatePropForChallenge);
    PerformanceManager::OnPerformanceProfileChanged.Remove(this, &PropSpawner::UpdateProfiles);
}

// A spawner unloaded with its sector gives its prop back whatever state it is in: the prop lives in the pool's
// scene and would otherwise stand on in a sector that is gone.
void PropSpawner::OnDestroy()
{
    PropElement* element = propObject.get();
    PoolManager* manager = propSpawnerManager.get();
    if (!element || !manager) return;
    if (ZAV_CrashableObject* crashable = crashableLogic.get()) crashable->DespawnPropElement();
    manager->PushPropElement(propType, element);
}

void PropSpawner::Start()
{
    propSpawnerManager = PoolManager::instance();
    spawnPosition = &gameObject();
    if (PropElement* held = propObject.get()) {
        held->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    }
    if (prefabReference_LOD3) lod3LODGroup = prefabReference_LOD3->GetComponent<LODGroup>();
}

void PropSpawner::InstantiateLOD0()
{
    // A prop still held, such as a damaged one waiting to return, blocks a second pull.
    if (!isActive || propObject) return;
    SpawnPropElement();
    Despawn_LOD3();
}

void PropSpawner::InstantiateLOD3()
{
    if (!isActive) return;
    DespawnPropElement(false);
    Spawn_LOD3();
}

void PropSpawner::SpawnPropElement()
{
    // The pool manager is looked up before the first frame; a spawner reached earlier finds it itself.
    if (!propSpawnerManager) propSpawnerManager = PoolManager::instance();
    PoolManager* manager = propSpawnerManager.get();
    if (!manager || propObject) return;
    // InstantiateLOD0 hides the far model only after this call, so an answer within the pull still
    // sees virtualLOD3Enabled true. Without this mark the callback would send that prop straight
    // back.
    insidePull = true;
    manager->PullPropElement(propType, this, [self = Ref<PropSpawner>(this)](PropElement* element) {
        if (self) self->PullPropElementCallback(element);
    });
    insidePull = false;
}

void PropSpawner::PullPropElementCallback(PropElement* element)
{
    // A late answer that finds the spawner far again (the sphere left before the template arrived) goes back
    // to its pool at once: otherwise the prop and the far model would both stand at the spot.
    if (element && virtualLOD3Enabled && !insidePull) {
        if (PoolManager* manager = propSpawnerManager.get()) manager->PushPropElement(propType, element);
        return;
    }
    // Must be set before PaintLOD0, because PropSpawnerVertexPropPainter finds the prop to paint
    // through propObject.
    propObject = element;
    if (!element) return;
    if (propVariant != PropVariant::none) {
        propVariantBehaviour = element->GetComponentInChildren<PropVariantBehaviour>(true);
        if (propVariantBehaviour) propVariantBehaviour->SetVariant(propVariant);
    }
    element->gameObject().SetActive(true);
    PaintLOD0();
    // The world scale is copied because the prop is not made a child of the spawner here.
    if (RescaleProp) element->transform().SetLocalScale(transform().lossyScale());
    crashableLogic = element->GetComponentInChildren<ZAV_CrashableObject>(true);
    PlaceStaticEffect();
}

void PropSpawner::PlaceStaticEffect()
{
    ZAV_CrashableObject* crashable = crashableLogic.get();
    if (!crashable) return;
    crashableObject_VFX = crashable->static_VFX;
    if (!crashableObject_VFX || !VFX_Parent) return;
    Transform& effect = crashableObject_VFX->transform();
    effect.SetParent(&VFX_Parent->transform(), false);
    // Clearing the local pose puts the effect exactly on VFX_Parent, whatever pose it had before.
    effect.SetLocalPosition(Vector3{});
    effect.SetLocalRotation(Quaternion::identity());
}

void PropSpawner::DespawnPropElement(bool forcedDespawn)
{
    PropElement* element = propObject.get();
    if (!element) return;
    // The handler must be in place before the push below, since PushPropElement raises Despawned
    // and that is what clears propObject.
    element->Despawned.Remove(this, &PropSpawner::OnDespawned);
    element->Despawned.Add(this, &PropSpawner::OnDespawned);
    ZAV_CrashableObject* crashable = crashableLogic.get();
    if (!crashable || crashable->conditionFlag_goodAsNew) {
        if (PoolManager* manager = propSpawnerManager.get()) manager->PushPropElement(propType, element);
    } else {
        // A damaged prop is not pushed here: the flag leaves its return to the crashable, and
        // propObject stays set until Despawned is raised. A forced despawn asks the crashable at
        // once.
        crashable->conditionFlag_mustDespawn = true;
        if (forcedDespawn) crashable->DespawnPropElement();
        crashable->Reset_CrashableObject_Static_VFX();
    }
    propVariantBehaviour = nullptr;
}

void PropSpawner::OnDespawned()
{
    if (PropElement* element = propObject.get()) element->Despawned.Remove(this, &PropSpawner::OnDespawned);
    propObject = nullptr;
}

void PropSpawner::Spawn_LOD3()
{
    if (GameObject* far = prefabReference_LOD3.get(); far && shouldLoadLOD3) {
        PaintLOD3();
        far->SetActive(true);
        if (propVariant != PropVariant::none) {
            propVariantBehaviour_lod3 = far->GetComponentInChildren<PropVariantBehaviour>(true);
            if (propVariantBehaviour_lod3) propVariantBehaviour_lod3->SetVariant(propVariant);
        }
    }
    // Set even when no far model was shown, because it means that the player is away, not that a
    // model is visible.
    virtualLOD3Enabled = true;
}

void PropSpawner::Despawn_LOD3()
{
    if (prefabReference_LOD3) prefabReference_LOD3->SetActive(false);
    virtualLOD3Enabled = false;
}

void PropSpawner::UpdateProfiles()
{
    // Spawn_LOD3 and Despawn_LOD3 both overwrite virtualLOD3Enabled, so it is saved here and
    // restored at the end. With far models switched off, a distant spawner still counts as far and
    // a late prop is still returned to its pool.
    const bool wasFar = virtualLOD3Enabled;
    PerformanceManager* performance = PerformanceManager::instance();
    const ActionPhaseModule* module = performance ? performance->GetModule<ActionPhaseModule>() : nullptr;
    if (!module) return;
    if (module->propsLOD3Enabled || forceLOD3withLodGroup) {
        shouldLoadLOD3 = true;
        if (wasFar) Spawn_LOD3();
    }
    if (!module->propsLOD3Enabled && !forceLOD3withLodGroup) {
        shouldLoadLOD3 = false;
        Despawn_LOD3();
    }
    virtualLOD3Enabled = wasFar;
}

void PropSpawner::DeInstantiatePropForChallenge()
{
    DespawnPropElement(true);
    Despawn_LOD3();
    // From here on InstantiateLOD0 and InstantiateLOD3 return early, so the detection sphere
    // cannot bring the prop back. A profile change does not show the far model either, since
    // Despawn_LOD3 left virtualLOD3Enabled false.
    isActive = false;
}

void PropSpawner::UpdateLOD3_LODGroup(bool actionPhase_propsLOD3Enabled)
{
    LODGroup* group = lod3LODGroup.get();
    if (!group || !(actionPhase_propsLOD3Enabled || forceLOD3withLodGroup)) return;
    // The group is switched off when the setting is on, and on when only forceLOD3withLodGroup
    // keeps the far model; with neither, it is left as it was.
    group->SetEnabled(!actionPhase_propsLOD3Enabled);
}
