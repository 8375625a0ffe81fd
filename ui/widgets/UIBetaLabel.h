// The "BETA" version badge. It survives scene loads and stays hidden until the remote configuration has been
// read: then it shows when the build is marked in beta, and removes itself otherwise.
#pragma once

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/ui_text.h"

class UIBetaLabel : public Component {
public:
    Ref<Text> label;
    Ref<Canvas> canvas;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRemoteConfigReaded();
};
