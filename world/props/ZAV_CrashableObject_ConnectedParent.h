// The parent of a group of crashables (a fence run, a stack): the group counts as crashed once however many of
// its members are hit, then its pieces drop through the ground and the group switches off.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"

class Collider;

class ZAV_CrashableObject_ConnectedParent : public Component {
public:
    static constexpr const char* playerColision_layer_name = "PlayerCollision";
    static constexpr const char* crashables_layer_name_ = "Crashable";
    static constexpr const char* crashable_Challenge_layer_name = "Crashable_Challenge";
    static inline int crashables_layer = -1;
    static inline int playerColision_layer = -1;
    static inline int crashable_Challenge_layer = -1;
    static inline Event<ZAV_CrashableObject_ConnectedParent*> CrashableTriggered;

    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ZAV_CrashableObject_ConnectedParent);

    bool Crashed() const { return crashed; }
    void SetCrashed();
    void ResetCrashed() { crashed = false; }

    std::vector<Ref<Collider>> colliders;

protected:
    void Start() override;

private:
    void LookUpLayers();
    void SetUpLayers();
    Routine AvoidCollideWithGround();

    bool crashed = false;
};
