#include "content/drive/DrivingDeveloperButtons.h"

#include <string>

#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "content/ui/IconAtlas.h"
#include "platform/ui_dropdown.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "reporting/devtools/ChangeCarsInActionPhase.h"
#include "reporting/devtools/UIDayNightStateText.h"

namespace {
// A screen-wide canvas over the HUD with one captioned button, `name`, in the left column at `row`.
Button& DeveloperButton(GameObject& root, const std::string& name, const std::string& caption, float row)
{
    UiTheme::DeveloperPage(root);
    return DeveloperToolButton(root, name, caption, {0.0f, 1.0f}, {130.0f, -200.0f - 70.0f * row});
}

// The day/night button names the state the cycle is in and skips to the next one.
void BuildDayNightButton(GameObject& root)
{
    Button& button = DeveloperButton(root, "DayNightStepButton", "Day / night", 0);
    auto& label = button.gameObject().AddComponent<UIDayNightStateText>();
    label.cycle_text = button.GetComponentInChildren<Text>();
    button.onClick.Add(&label, &UIDayNightStateText::NextCycle);
}

// A drop-down of the switcher's left column at `row`, its caption inside.
Dropdown& ChangeCarsList(GameObject& root, const std::string& name, float row)
{
    GameObject& object = root.engine().CreateGameObject(name, root.transform());
    Anchored(object, {0.0f, 1.0f}, {230.0f, -200.0f - 70.0f * row}, {420.0f, 60.0f});
    UiTheme::Face(object.AddComponent<Image>(), UiShape::Card).SetColor(UiTheme::kDeveloperFace);
    GameObject& caption = root.engine().CreateGameObject("Label", object.transform());
    Stretched(caption);
    Text& text = caption.AddComponent<Text>();
    text.SetFontSize(UiTheme::kTypeCaption);
    text.SetAlignment(TextAnchor::MiddleCenter);
    Dropdown& list = object.AddComponent<Dropdown>();
    list.captionText = text;
    return list;
}

// The car list, the skin list, and a button that picks the next car of the list.
void BuildChangeCars(GameObject& root)
{
    UiTheme::DeveloperPage(root);
    auto& switcher = root.AddComponent<ChangeCarsInActionPhase>();
    switcher.listCars = ChangeCarsList(root, "CarsList", 1);
    switcher.listSkins = ChangeCarsList(root, "SkinsList", 2);
    DeveloperToolButton(root, "NextCarButton", "Next car", {0.0f, 1.0f}, {130.0f, -200.0f - 70.0f * 3})
        .onClick.Add(root, 1, [&switcher] {
            Dropdown* cars = switcher.listCars.get();
            const int count = cars ? static_cast<int>(cars->options().size()) : 0;
            if (count == 0) {
                switcher.ListCarsValueChanged(0);
                return;
            }
            cars->SetValue((cars->value() + 1) % count);
        });
}
}  // namespace

void RegisterDrivingDeveloperButtons(Engine& engine)
{
    engine.RegisterTemplate(DrivingDeveloperButtons::kDayNightTemplate, BuildDayNightButton);
    engine.RegisterTemplate(DrivingDeveloperButtons::kChangeCarsTemplate, BuildChangeCars);
}
