/*
 * Borrows a prop from the pool while detector spheres hold this point and gives it back
 * afterwards. Enters and exits keep lodState as the sphere count; the first enter calls
 * SpawnPropElement, whose answer reaches PullPropElementCallback during the pull or later, and
 * that wires up the prop's switchers, colours and crash logic. DespawnPropElement only hands the
 * prop over: the references are dropped in OnDespawned, when the prop raises its Despawned event.
 * While crashableLogicRunning is set, exits change just the count, and CrashableLogicChanged
 * catches up once the prop rests.
 */
#include "world/props/LodSwitcherSpawner.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/props/LodSwitcherSimpleTrigger.h"
#include "world/props/PoolManager.h"
#include "world/props/PropElement.h"
#include "world/props/VertexPropPainter.h"
#include "world/props/ZAV_CrashableObject.h"
#include "world/props/ZAV_CrashableObject_VFX.h"

namespace TriggerLod {

void LodSwitcherSpawner::OnTriggerEnter(Collider& other)
{
    if (other.gameObject().layer() != kLodDetectorLayer) return;
    const LOD_State old = lodState;
    lodState = static_cast<LOD_State>(static_cast<int>(lodState) + 1);
    const int profile = CurrentProfileIndex();
    if (old == LOD_State::Cull) {
        SpawnPropElement();
        ShowLodAll(2);
    }
    // Profile 0 switches at once here, while -1 and the others fade; on the way out, fading needs
    // profile 2 or higher.
    if (old == LOD_State::LowDetail) profile != 0 ? ShowLodAll(1) : ShowLodInstantAll(1);
    if (old == LOD_State::HighDetail_LOD1 && profile >= 2) ShowLodAll(0);
}

void LodSwitcherSpawner::OnTriggerExit(Collider& other)
{
    if (other.gameObject().layer() != kLodDetectorLayer) return;
    const LOD_State old = lodState;
    lodState = static_cast<LOD_State>(static_cast<int>(lodState) - 1);
    if (crashableLogicRunning) return;
    const bool fades = CurrentProfileIndex() >= 2;
    if (old == LOD_State::HighDetail_LOD1) fades ? ShowLodAll(2) : ShowLodInstantAll(2);
    if (old == LOD_State::HighDetail_LOD0) fades ? ShowLodAll(1) : ShowLodInstantAll(1);
    // propObject is empty if the pull has not been answered yet; the callback then finds the count
    // at zero and returns the prop itself.
    if (old == LOD_State::LowDetail && propObject) {
        UnShowAllInstantAll();
        DespawnPropElement(false);
    }
}

void LodSwitcherSpawner::ShowLodAll(int index)
{
    for (const Ref<LodSwitcher>& switcher : high_lodGroups) {
        if (switcher) switcher->ShowLod(index);
    }
}

void LodSwitcherSpawner::ShowLodInstantAll(int index)
{
    for (const Ref<LodSwitcher>& switcher : high_lodGroups) {
        if (switcher) switcher->ShowLodInstant(index);
    }
}

void LodSwitcherSpawner::UnShowAllInstantAll()
{
    for (const Ref<LodSwitcher>& switcher : high_lodGroups) {
        if (switcher) switcher->UnShowAllInstant();
    }
}

void LodSwitcherSpawner::SpawnPropElement()
{
    PoolManager* manager = PoolManager::instance();
    // A prop still out after a hit is kept in use: a sphere that comes back before it rests finds
    // propObject set and pulls nothing.
    if (high_lodGroup || propObject || !manager) return;
    insidePull = true;
    // The lambda holds a Ref and tests it, because the answer may arrive after this spawner is
    // gone.
    manager->PullPropElement(propType, this, [self = Ref<LodSwitcherSpawner>(this)](PropElement* prop) {
        if (self) self->PullPropElementCallback(prop);
    });
    insidePull = false;
}

// The level the detector count asks for, as the enters up to that count would have shown it.
int LodSwitcherSpawner::LevelForState() const
{
    if (lodState == LOD_State::LowDetail) return 2;
    if (lodState == LOD_State::HighDetail_LOD1) return 1;
    // Three spheres on profile 1 give level 1, since the third enter shows nothing new there.
    return CurrentProfileIndex() >= 2 ? 0 : 1;
}

void LodSwitcherSpawner::PullPropElementCallback(PropElement* prop)
{
    const bool late = !insidePull;
    // A template that arrives after the last sphere left goes straight back: nothing would ever return it.
    if (prop && late && lodState == LOD_State::Cull) {
        if (PoolManager* manager = PoolManager::instance()) manager->PushPropElement(propType, prop);
        return;
    }
    // Set before painting, because PaintLODs looks for the painter inside propObject.
    propObject = prop;
    if (!prop) return;
    if (propVariant != PropVariant::none) {
        propVariantBehaviour = prop->GetComponentInChildren<PropVariantBehaviour>(true);
        if (propVariantBehaviour) propVariantBehaviour->SetVariant(propVariant);
    }
    prop->gameObject().SetActive(true);
    PaintLODs();
    if (RescaleProp) prop->transform().SetLocalScale(transform().lossyScale());
    high_lodGroup = prop->GetComponentInChildren<LodSwitcher>(true);
    high_lodGroups.clear();
    for (LodSwitcher* switcher : prop->gameObject().GetComponents<LodSwitcher>()) high_lodGroups.emplace_back(switcher);
    crashableLogic = prop->GetComponentInChildren<ZAV_CrashableObject>(true);
    if (ZAV_CrashableObject* crashable = crashableLogic.get()) {
        crashable->KinematicStateChanged.Remove(this, &LodSwitcherSpawner::CrashableLogicChanged);
        crashable->KinematicStateChanged.Add(this, &LodSwitcherSpawner::CrashableLogicChanged);
        crashable->InitStaticParts();
    }
    crashableLogicRunning = false;
    PlaceStaticEffect();
    // A late answer missed the enters that showed a level: it takes the level the spheres ask for now.
    if (late) ShowLodAll(LevelForState());
    // Raised last, so listeners find the prop painted, scaled and, on a late answer, already asked
    // for its level.
    PropSpawned.Raise(prop);
}

void LodSwitcherSpawner::PlaceStaticEffect()
{
    ZAV_CrashableObject* crashable = crashableLogic.get();
    if (!crashable) return;
    crashableObject_VFX = crashable->static_VFX;
    if (!crashableObject_VFX || !VFX_Parent) return;
    Transform& effect = crashableObject_VFX->transform();
    effect.SetParent(&VFX_Parent->transform(), false);
    // With zero position and identity rotation, the effect takes the pose of VFX_Parent.
    effect.SetLocalPosition(Vector3{});
    effect.SetLocalRotation(Quaternion::identity());
}

void LodSwitcherSpawner::PaintLODs()
{
    if (PropColors.size() <= 1) return;
    // The choice is made once: despawning does not reset colorID, so later props from this spawner
    // get the same colour.
    if (colorID == -1) GenerateRandomColor();
    if (!vertexPropPainter && propObject) vertexPropPainter = propObject->GetComponentInChildren<VertexPropPainter>(true);
    if (VertexPropPainter* painter = vertexPropPainter.get()) painter->PaintManualy(selectedColor, colorID, true);
}

void LodSwitcherSpawner::GenerateRandomColor()
{
    if (PropColors.empty()) return;
    colorID = engine().random().Range(0, static_cast<int>(PropColors.size()));
    selectedColor = PropColors[static_cast<std::size_t>(colorID)];
}

void LodSwitcherSpawner::DespawnPropElement(bool forcedDespawn)
{
    (void)forcedDespawn;
    PropElement* prop = propObject.get();
    PoolManager* manager = PoolManager::instance();
    if (!prop || !manager) return;
    if (ZAV_CrashableObject* crashable = crashableLogic.get()) {
        crashable->DespawnPropElement();
        crashable->Reset_CrashableObject_Static_VFX();
    }
    // Subscribed before the push so that an event raised during it is heard; removing first keeps
    // a single subscription when a despawn is asked for twice.
    prop->Despawned.Remove(this, &LodSwitcherSpawner::OnDespawned);
    prop->Despawned.Add(this, &LodSwitcherSpawner::OnDespawned);
    manager->PushPropElement(propType, prop);
}

void LodSwitcherSpawner::OnDespawned()
{
    // The handler is detached while propObject still points at the prop; after the next line the
    // prop could not be reached from here.
    if (PropElement* prop = propObject.get()) prop->Despawned.Remove(this, &LodSwitcherSpawner::OnDespawned);
    propObject = nullptr;
    propVariantBehaviour = nullptr;
    high_lodGroup = nullptr;
    high_lodGroups.clear();
    vertexPropPainter = nullptr;
    if (ZAV_CrashableObject* crashable = crashableLogic.get()) {
        crashable->EndStaticParts();
        crashable->KinematicStateChanged.Remove(this, &LodSwitcherSpawner::CrashableLogicChanged);
    }
    crashableObject_VFX = nullptr;
    crashableLogic = nullptr;
    crashableLogicRunning = false;
}

void LodSwitcherSpawner::CrashableLogicChanged(bool kinematicState)
{
    if (!crashableLogicRunning && !kinematicState) {
        crashableLogicRunning = true;
        return;
    }
    if (!crashableLogicRunning || !kinematicState) return;
    crashableLogicRunning = false;
    // When a hit prop loses its last sphere in flight, the exit lowers the count to 0 and returns
    // early; the despawn it skipped is done here. With a sphere still around it, the prop stays.
    if (lodState != LOD_State::Cull || !propObject) return;
    if (high_lodGroup) high_lodGroup->UnShowAllInstant();
    DespawnPropElement(false);
}

void LodSwitcherSpawner::ForceUnShow()
{
    if (!propObject) return;
    lodState = LOD_State::Cull;
    if (high_lodGroup) high_lodGroup->UnShowAllInstant();
    DespawnPropElement(false);
}

void LodSwitcherSpawner::OnDisable()
{
    if (high_lodGroup) high_lodGroup->UnShowAllInstant();
    DespawnPropElement(false);
    // With the count back at zero, a pull answered after disabling is handed back by the callback.
    lodState = LOD_State::Cull;
}

void LodSwitcherSpawner::OnDestroy()
{
    DespawnPropElement(false);
}

}  // namespace TriggerLod
