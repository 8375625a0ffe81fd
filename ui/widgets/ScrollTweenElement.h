// A list element that pops in as its background scrolls into view and shrinks as it leaves (0.25 s each way).
#pragma once

#include "platform/component.h"
#include "platform/tween_handle.h"
#include "platform/ui_graphics.h"

class ScrollTweenElement : public Component {
public:
    static constexpr float kPopSeconds = 0.25f;

    Ref<Image> background;
    Tween tween;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    void OnCullStateChanged(bool culled);
    void StopListening();
};
