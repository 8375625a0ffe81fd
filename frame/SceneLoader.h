// Loads its configured scene as the new main scene as soon as it comes into existence.
#pragma once

#include "frame/Scenes.h"
#include "platform/engine.h"

class SceneLoader : public Component {
public:
    Scenes scene = Scenes::None;

protected:
    void Awake() override;
};
