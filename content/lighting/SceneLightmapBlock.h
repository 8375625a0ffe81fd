// Gives a scene's block of the engine's lightmap table back when the scene goes, so later blocks move down.
#pragma once

#include "platform/component.h"

class SceneLightmapBlock : public Component {
public:
    int sceneHandle = 0;

protected:
    void OnDestroy() override;
};
