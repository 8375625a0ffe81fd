/*
 * Starting only stores the finish callback and sets `active`.
 */
#include "tutorial/TutorialMissions.h"

namespace ZUNO::FTUE {

void TutorialMissions::DoTutorial(std::function<void()> onFinish)
{
    finishTutorialCallback = std::move(onFinish);
    active = true;
}

}  // namespace ZUNO::FTUE
