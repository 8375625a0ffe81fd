// The short win or lose banner: the text of its win or lose key (the win with its sound) for the length of its
// in animation, then the caller's action.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/ui_text.h"
#include "ui/animation/ZavSequence.h"

namespace ZUNO::FTUE {

class UIMissionWinLoseScreen : public Component {
public:
    void Show(bool win, std::function<void()> onComplete);

    std::vector<Ref<Text>> textLabel;
    Ref<ZavSequence> inSequence;
    std::string winKey, loseKey;
    Ref<CanvasGroup> canvasGroup;

protected:
    void Awake() override;

private:
    void Finish();

    // Kept after it runs: the next showing replaces it.
    std::function<void()> pendingAction;
};

}  // namespace ZUNO::FTUE
