// Water that mirrors the sky: while active, its renderer's material takes the switcher's cube pair as
// "_CubeA" and "_CubeB" whenever the pair changes.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/renderer.h"

class LakeSkybox : public Component {
public:
    Ref<Renderer> lakeRender;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SkyboxChanged();
};
