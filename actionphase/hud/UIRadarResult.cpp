/*
 * Keeps one trap's name and speed and writes them to whichever labels are set, the speed formatted
 * by ChallengeTexts.
 */
#include "actionphase/hud/UIRadarResult.h"

#include "actionphase/hud/ChallengeTexts.h"
#include "platform/ui_text.h"

void UIRadarResult::Init(const std::string& name, float measured)
{
    radar_name = name;
    speed = measured;
    if (Text* label = radarName.get()) label->SetText(radar_name);
    if (Text* label = radarSpeed.get()) label->SetText(ChallengeTexts::Speed(speed));
}
