// The entry point of a tutorial mission: a trigger volume on the road. Driving in offers the mission through the
// HUD's mission toast (the dashboard makes room); driving out hides the toast `waitToHideToast` seconds of game
// time later, unless the car comes back first. A billboard above it shows the mission and whether it is done.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/routine.h"

class Collider;
class MeshRenderer;
class MissionEntryPointVisualCanvas;
class UIMissionToast;

class MissionEntryPointTrigger : public Component {
public:
    static constexpr const char* kVisualCanvasResource = "P_Mission_EntryPointVisualCanvas";
    static constexpr const char* kPlayerLayerName = "Player";

    void ShowToast();
    void HideToast();

    int missionIndex = 1;
    float waitToHideToast = 1.0f;
    Ref<MeshRenderer> rend;
    Event<> OnInsideEntryPoint;
    Event<> OnOutsideEntryPoint;
    int playerLayer = 13;
    RoutineHandle hidingCoroutine;
    Ref<UIMissionToast> missionPopUp;
    Ref<MissionEntryPointVisualCanvas> canvas;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool IsPlayer(const Collider& other) const;
    UIMissionToast* Toast();
    Routine LateHideToast();

    bool started = false;
};
