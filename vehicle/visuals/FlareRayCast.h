// A lamp flare on the driven car that hides while something stands within 2 m between it and the camera. The
// line is checked at most every waitBetweenStates seconds, and the renderers change only when the answer does.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/renderer.h"

class Camera;

class FlareRayCast : public Component {
public:
    static constexpr float kReach = 2.0f;   // m towards the camera

    std::uint32_t raycast_mask = ~0u;
    std::vector<Ref<Renderer>> renders;
    Ref<Camera> cam;
    bool switch_state = true;   // renderers shown
    float waitBetweenStates = 0.1f;
    float waitCount = 0.0f;

    void CameraChanged(Camera* camera) { cam = camera; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(bool visible);
    bool listening = false;
};
