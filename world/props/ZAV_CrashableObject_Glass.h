// A glass pane (a bus stop's): the player's car breaking through it swaps it for one of two shard sets, which
// switch off again deactivationTime seconds later. A pane breaks once until ReactivateGlass.
#pragma once

#include <array>
#include <vector>

#include "frame/audio/SoundTypes.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"

class Collider;
class GameObject;
class GlassTracker;

class ZAV_CrashableObject_Glass : public Component {
public:
    static inline int lastGlass = 0;   // shared by every pane: consecutive breaks alternate the shard sets
    static inline Event<ZAV_CrashableObject_Glass*> Hitted;
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ZAV_CrashableObject_Glass);

    std::vector<Ref<GameObject>> enableWhenHitted;
    std::vector<Ref<GameObject>> disableWhenHitted;
    float deactivationTime = 3.0f;
    std::array<Ref<GlassTracker>, 2> glassPieces;
    GAMEPLAY_FX_SOUND_TYPE SoundType = GAMEPLAY_FX_SOUND_TYPE::None;
    int playerLayer = -1;
    Ref<Collider> coll;
    bool hitted = false;

    void ReactivateGlass();

protected:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Break();
    static void SetAll(const std::vector<Ref<GameObject>>& objects, bool active);
    Routine DeactivateShardsLater(Ref<GlassTracker> shards);
};
