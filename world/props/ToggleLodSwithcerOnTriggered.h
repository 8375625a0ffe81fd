// Wakes a whole set of triggered-LOD spawners (those of parking spots and others) when the player's car first
// enters the volume; until then they are switched off. Once woken they stay active.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class PropParkingPositionLogic;
namespace TriggerLod { class LodSwitcherSpawner; }

class ToggleLodSwithcerOnTriggered : public Component {
public:
    std::vector<Ref<PropParkingPositionLogic>> parkingPosition;
    std::vector<Ref<TriggerLod::LodSwitcherSpawner>> other_spawners;
    std::vector<Ref<TriggerLod::LodSwitcherSpawner>> spawners;
    bool inside = false;

    void ShowAll();
    void UnShowAll();

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
