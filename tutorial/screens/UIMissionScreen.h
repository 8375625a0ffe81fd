// A full-screen mission card: its root canvas is off while hidden; showing plays the in animation, then the
// optional out animation, then turns the canvas off and runs the caller's finish action once.
#pragma once

#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/animation/ZavSequence.h"

namespace ZUNO::FTUE {

class UIMissionScreen : public Component {
public:
    virtual void Show(std::function<void()> onFinish);
    virtual void OnOUTSequenceCompleted();
    // Finishes at once; the in animation still runs and its end later plays the out animation on the hidden
    // card, which then finds no finish action.
    void Skip();

    bool isShown() const { return rootCanvas && rootCanvas->enabled(); }

    Ref<Canvas> rootCanvas;
    Ref<ZavSequence> inSequence, outSequence;
    Ref<Button> btnSkip;
    std::vector<Ref<Text>> endText;

protected:
    void Awake() override;
    // The step after the in animation: the out animation, or the finish at once without one.
    void PlayOutThenFinish();
    void WriteEndText(const std::string& text);

    std::function<void()> finishAction;

private:
    void OnInSequenceCompleted();
};

}  // namespace ZUNO::FTUE
