// A crashable whose neighbours go with it: released and hit together with the crashables it lists. Lists may
// point back at each other; a hit passed round such a ring reaches each prop once.
#pragma once

#include <vector>

#include "platform/object.h"
#include "world/props/ZAV_CrashableObject.h"

class ZAV_CrashableObject_Connected : public ZAV_CrashableObject {
public:
    std::vector<Ref<ZAV_CrashableObject>> connectedCrashable;

    void TriggerEnterBehaviour(Collider& other) override;
    void CollisionEnterBehaviour(const Collision& collision) override;
    void RepositionObject() override;

private:
    bool passingHitOn = false;
};
