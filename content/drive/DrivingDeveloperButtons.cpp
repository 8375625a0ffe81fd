#include "content/drive/DrivingDeveloperButtons.h"

#include <string>

#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "reporting/devtools/ChangeCarsInActionPhase.h"
#include "world/lighting/DayNightManagerHD.h"

namespace {
// A screen-wide canvas over the HUD with one captioned button, `name`, in the left column at `row`.
Button& DeveloperButton(GameObject& root, const std::string& name, const std::string& caption, float row)
{
    UiTheme::DeveloperPage(root);
    return DeveloperToolButton(root, name, caption, {0.0f, 1.0f}, {130.0f, -200.0f - 70.0f * row});
}

void BuildDayNightButton(GameObject& root)
{
    DeveloperButton(root, "DayNightStepButton", "Day / night", 0).onClick.Add(root, 1, [] { DayNightManagerHD::NextState(); });
}

void BuildChangeCars(GameObject& root)
{
    auto& switcher = root.AddComponent<ChangeCarsInActionPhase>();
    DeveloperButton(root, "NextCarButton", "Next car", 1).onClick.Add(root, 1, [&switcher] {
        const int next = switcher.availableCars.empty() ? 0 : switcher.selectedCar + 1;
        switcher.ListCarsValueChanged(next < static_cast<int>(switcher.availableCars.size()) ? next : 0);
    });
}
}  // namespace

void RegisterDrivingDeveloperButtons(Engine& engine)
{
    engine.RegisterTemplate(DrivingDeveloperButtons::kDayNightTemplate, BuildDayNightButton);
    engine.RegisterTemplate(DrivingDeveloperButtons::kChangeCarsTemplate, BuildChangeCars);
}
