// The zone-transition cinematics, as far as the toasts follow them: `CinematicStart` with the cinematic's
// trigger object when one starts, `CinematicEnded` when it is over. While one plays, the toast queue is paused
// and its input blocked (the driving scene's interface asks `IsCinematicPlaying`). The cinematics themselves come
// with the zone guidance.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class GameObject;

class CinematicController : public Component {
public:
    static inline Event<GameObject*> CinematicStart;
    static inline Event<> CinematicEnded;

    static bool IsCinematicPlaying() { return playing; }
    // A cinematic of this controller starts at that trigger / has ended.
    void StartCinematic(GameObject* trigger);
    void EndCinematic();
    static void ResetForNewRun() { playing = false; }
    TORVANE_RUN_WIDE_STATE(CinematicController);

protected:
    void OnDestroy() override;

private:
    static inline bool playing = false;
    bool ownsPlaying = false;
};
