// Loads one map sector when its scene starts: the stored spawn point's sector when it asks for one, else its own.
#pragma once

#include "frame/Scenes.h"
#include "platform/component.h"

class LoadAdditiveScene : public Component {
public:
    Scenes _additiveScene = Scenes::LA_02_SceneCITY;

protected:
    void Start() override;
};
