// One set of glass shards, placed at a pane when it breaks.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class Rigidbody;

class GlassTracker : public Component {
public:
    std::vector<Ref<Rigidbody>> pieces;

    void Spawn(Transform& root);
    void Deactivate();

protected:
    void Awake() override;
};
