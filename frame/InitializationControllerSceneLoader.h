// Moves from the loading scene to the garage scene once the services before the consent are up. It must be
// active when that happens: it listens only while enabled.
#pragma once

#include "platform/engine.h"

class InitializationControllerSceneLoader : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPreCoppaServicesInitialized();
};
