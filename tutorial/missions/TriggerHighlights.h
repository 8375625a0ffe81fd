// Shows its highlight objects while the player's car is inside its trigger volume.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class Collider;
class GameObject;

namespace ZUNO::FTUE {

class TriggerHighlights : public Component {
public:
    int playerLayer = 13;
    std::vector<Ref<GameObject>> highlights;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool IsPlayer(const Collider& other) const;
    void SetHighlights(bool active);
};

}  // namespace ZUNO::FTUE
