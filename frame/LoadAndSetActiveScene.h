// Makes its configured scene the engine's active scene, at once when it is loaded already, otherwise when the
// scene manager announces it.
#pragma once

#include "frame/Scenes.h"
#include "platform/engine.h"

class LoadAndSetActiveScene : public Component {
public:
    Scenes scene = Scenes::None;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void OnAdditiveSyncSceneLoaded(Scenes loaded);
    void MakeActive();
};
