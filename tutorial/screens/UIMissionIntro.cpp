/*
 * Adds the sound and the localized mission name, then hands over to the base card, which owns the
 * animations and the finish action.
 */
#include "tutorial/screens/UIMissionIntro.h"

#include "ui/widgets/UISound.h"
#include "ui/widgets/UIUtils.h"

namespace ZUNO::FTUE {

void UIMissionIntro::Show(const std::string& missionNameKey, std::function<void()> onFinish)
{
    UI::PlayUISound(UI_SOUND_TYPE::SFX_Mission_intro);
    if (lbMissionName) lbMissionName->SetText(UI::UIUtils::LocalizedText(missionNameKey));
    UIMissionScreen::Show(std::move(onFinish));
}

}  // namespace ZUNO::FTUE
