// The try-again card's accept and decline buttons: they scale and fade in together, and either tap fades them
// out over half a second before the chosen action runs.
#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/animation/ZavSequence.h"

namespace ZUNO::FTUE {

class UIMissionRetryButton : public Component {
public:
    static constexpr float kFadeOutSeconds = 0.5f;

    void Show(std::function<void()> onAccept, std::function<void()> onDecline);
    void ButtonsAccept();
    void ButtonDecline();

    Ref<Button> declineButton, acceptButton;
    Ref<ZavSequence> sequenceScale, sequenceFade;
    Ref<Text> declineText, acceptText;
    Ref<CanvasGroup> canvasGroup;
    std::string keyAccept, keyDecline;

protected:
    void Awake() override;

private:
    void FadeOutThen(std::function<void()> action);

    std::function<void()> pendingAccept, pendingDecline;
};

}  // namespace ZUNO::FTUE
