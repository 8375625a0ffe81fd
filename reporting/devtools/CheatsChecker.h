// Brings the cheats into a developer build once the post-consent services are up: the cheats button when the
// `Coches` feature is on, and on the app's first run with `FullUnlock` a full unlock (every car with a saved
// record owned, the distance and soft currency topped up). `forceCheats` acts as if both features were on, in
// a developer build only: a release build never gets either.
#pragma once

#include "platform/component.h"

class CheatsChecker : public Component {
public:
    bool forceCheats = false;

    void OnMainMenuLogicReady();
    void UnlockCarsAndMoney();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};
