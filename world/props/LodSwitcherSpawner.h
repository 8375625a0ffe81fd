// A spawner point of the triggered level of detail: the first detector sphere to reach it pulls its prop from
// the pool, the count of spheres holding it picks the prop's level, and the last to leave gives the prop back.
// A prop flying after a hit stays out until it comes to rest.
#pragma once

#include <vector>

#include "platform/color.h"
#include "platform/object.h"
#include "world/props/LodSwitcher.h"
#include "world/props/PropVariant.h"
#include "world/props/SceneryObjectSpawner.h"

class GameObject;
class PropVariantBehaviour;
class VertexPropPainter;
class ZAV_CrashableObject;
class ZAV_CrashableObject_VFX;

namespace TriggerLod {

class LodSwitcherSpawner : public SceneryObjectSpawner {
public:
    bool RescaleProp = true;
    PropVariant propVariant = PropVariant::none;
    Ref<GameObject> VFX_Parent;
    std::vector<Color> PropColors;
    int colorID = -1;
    Color selectedColor;
    Ref<PropVariantBehaviour> propVariantBehaviour;
    LOD_State lodState = LOD_State::Cull;
    Ref<LodSwitcher> high_lodGroup;
    std::vector<Ref<LodSwitcher>> high_lodGroups;
    Ref<VertexPropPainter> vertexPropPainter;
    Ref<ZAV_CrashableObject_VFX> crashableObject_VFX;
    Ref<ZAV_CrashableObject> crashableLogic;
    bool crashableLogicRunning = false;

    void SpawnPropElement() override;
    void DespawnPropElement(bool forcedDespawn) override;
    virtual void PaintLODs();
    void GenerateRandomColor();
    void ForceUnShow();
    void CrashableLogicChanged(bool kinematicState);
    void PullPropElementCallback(PropElement* prop);

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnDespawned();
    void PlaceStaticEffect();
    void ShowLodAll(int index);
    void ShowLodInstantAll(int index);
    void UnShowAllInstantAll();
    int LevelForState() const;

    bool insidePull = false;   // an answer within the pull is shown by the enter that asked for it
};

}  // namespace TriggerLod
