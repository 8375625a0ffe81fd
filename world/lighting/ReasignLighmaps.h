// Replacement lightmaps kept with an object for the editor's tools; the game does nothing with them.
#pragma once

#include <memory>
#include <vector>

#include "platform/component.h"

class Texture2D;

class ReasignLighmaps : public Component {
public:
    std::vector<std::shared_ptr<Texture2D>> newLightmaps;
};
