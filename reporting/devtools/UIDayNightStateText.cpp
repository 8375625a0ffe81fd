/*
 * Keeps a label in step with the day/night cycle while the component is enabled. The state event
 * of DayNightManagerHD drives ShowState, which writes the state's name, and NextCycle only asks
 * the manager to advance, leaving the label to that event.
 */
#include "reporting/devtools/UIDayNightStateText.h"

#include "platform/ui_text.h"

namespace {
const char* DayNightStateTextName(DayNightManagerHD::DayNightState state)
{
    using State = DayNightManagerHD::DayNightState;
    switch (state) {
    case State::IsNotPlayMode: return "IsNotPlayMode";
    case State::Day: return "Day";
    case State::DayToAfternoon: return "DayToAfternoon";
    case State::Afternoon: return "Afternoon";
    case State::AfternoonToNight: return "AfternoonToNight";
    case State::Night: return "Night";
    case State::NightToSunrise: return "NightToSunrise";
    case State::Sunrise: return "Sunrise";
    case State::SunriseToDay: return "SunriseToDay";
    }
    // A value outside the enum gives empty text, which blanks the label.
    return "";
}
}  // namespace

void UIDayNightStateText::OnEnable()
{
    DayNightManagerHD::StateChanged.Add(this, &UIDayNightStateText::ShowState);
    // Writes the current state at once, so a label enabled in mid-cycle does not wait for the next
    // event.
    ShowState(DayNightManagerHD::GetState());
}

void UIDayNightStateText::OnDisable()
{
    DayNightManagerHD::StateChanged.Remove(this, &UIDayNightStateText::ShowState);
    // The older four-state cycle's listener is never attached; removing it is harmless.
    DayNightManager::StateChanged.Remove(this, &UIDayNightStateText::ShowOldState);
}

void UIDayNightStateText::NextCycle()
{
    DayNightManagerHD::NextState();
}

void UIDayNightStateText::ShowState(DayNightManagerHD::DayNightState state)
{
    if (cycle_text) cycle_text->SetText(DayNightStateTextName(state));
}

void UIDayNightStateText::ShowOldState(DayNightManager::DayNightState state)
{
    static const char* const kNames[] = {"Day", "DayToNight", "Night", "NightToDay"};
    const int index = static_cast<int>(state);
    // An index outside 0..3 leaves the old text standing.
    if (cycle_text && index >= 0 && index < 4) cycle_text->SetText(kNames[index]);
}
