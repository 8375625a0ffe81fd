// The driving scene's developer buttons besides the test drive: "DayNightButton" (moves the day/night clock on
// to its next state) and "ChangeCarsInActionPhase" (the car switcher, its button choosing the next active car of
// the catalogue). Registered in developer builds only, like the test-drive tools.
#pragma once

class Engine;

namespace DrivingDeveloperButtons {
inline constexpr const char* kDayNightTemplate = "DayNightButton";
inline constexpr const char* kChangeCarsTemplate = "ChangeCarsInActionPhase";
}  // namespace DrivingDeveloperButtons

void RegisterDrivingDeveloperButtons(Engine& engine);
