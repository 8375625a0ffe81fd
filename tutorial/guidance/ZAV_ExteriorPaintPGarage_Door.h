// The animated door of a drive-in garage, on a trigger volume before it. The player's car coming near opens it
// (unless the driving scene's predicate forbids it: online, or while a challenge runs), leaving closes it; the
// interior is drawn while the door's animation is in its open state (its DoorTrigger reports it). A car coming
// back out of a garage finds the interiors of the loaded sectors shown from the start.
#pragma once

#include <functional>
#include <vector>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/run_wide_state.h"

class GameplayFX_AudioEvent;
class MeshRenderer;

class ZAV_ExteriorPaintPGarage_Door : public Component {
public:
    static inline std::function<bool()> canOpen;
    static bool DoorMayOpen() { return !canOpen || canOpen(); }
    static void ResetForNewRun() { canOpen = nullptr; }
    TORVANE_RUN_WIDE_STATE(ZAV_ExteriorPaintPGarage_Door);

    void OpenDoor();
    void CloseDoor();
    void ShowGarageInterior(bool show);

    std::vector<Ref<MeshRenderer>> interiorRenderers;
    Ref<Animator> garageDoorAnimation;   // with the bool "Open"
    bool bufferState = true;
    Ref<GameplayFX_AudioEvent> doorAudioFX;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void SetOpenParameter(bool value);
    void PlaySound();
    void OnDoorEvent(Animator* animator, bool open);
};
