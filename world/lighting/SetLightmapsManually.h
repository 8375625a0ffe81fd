// Marks a lightmapped renderer for the day/night blend: registered while it lives, and given its block at once
// when the driving scene's switcher is there.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/renderer.h"

class SetLightmapsManually : public Component {
public:
    Ref<Renderer> r;

protected:
    void Start() override;
    void OnDestroy() override;
};
