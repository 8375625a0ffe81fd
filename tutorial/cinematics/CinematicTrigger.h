// A trigger volume on a zone border or in front of a garage. The player's car driving into an armed trigger
// disarms it and reports it through OnCarTrigger; the zone cinematic and the tutorial's zone guidance take it
// from there. Each trigger fires at most once while its scene is loaded, and one garage trigger per run: a
// second garage trigger reached in the same run only disarms itself.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"
#include "world/Zone.h"

class Collider;
class GameObject;

class CinematicTrigger : public Component {
public:
    static inline Event<CinematicTrigger*> OnCarTrigger;
    static inline bool garageCinematicWatched = false;
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(CinematicTrigger);

    Zone from = Zone::None;
    Zone to = Zone::None;
    Ref<GameObject> initialReferencePoint;   // the fly-over is authored relative to it
    Ref<GameObject> finalCarPoint;            // the car waits here, 1 m up, while the fly-over plays
    Ref<Collider> col;
    bool disabled = false;

    // "Garage" for a garage trigger, else "<from>_<to>" by member name ("City_Airport"), or empty without a from.
    std::string GetAnimationTriggerName() const { return AnimationTriggerName(from, to); }
    static std::string AnimationTriggerName(Zone from, Zone to);
    void DisableTrigger();
    bool IsGarageTrigger() const { return IsGarage(to); }
    static bool IsGarage(Zone zone) { return zone == Zone::Garage || zone == Zone::garage_; }

protected:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};
