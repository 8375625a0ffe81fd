// A buy button of the garage and workshop that animates in and out, and shows its new-content badge once the
// menu has a selected car with something new.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ui_widgets.h"
#include "ui/animation/ZavSequence.h"

class AnimatedButton : public Component {
public:
    void Show();
    void Hide();

    Ref<ZavSequence> INSequence, OUTSequence;
    Ref<Button> button;
    Ref<GameObject> warningNewContent;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHideCompleted();
    Routine CheckNewContent();
};
