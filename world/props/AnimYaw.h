// Turns its object about its own up axis, only while its renderer is seen by some camera.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Renderer;

class AnimYaw : public Component {
public:
    float speed = 10.0f;
    Ref<Renderer> mRenderer;

protected:
    bool ReadsVisibility() const override { return true; }
    void Start() override;
    void Update() override;
};
