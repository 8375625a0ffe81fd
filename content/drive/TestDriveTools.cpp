/*
 * Writes the stored manoeuvres as lists of driver inputs, one entry for each physics step, and
 * builds the button page that plays them. The four list functions put their phases together with
 * Hold, Gas and Brake. BuildTestDriveButton stores each list in a child object, links those to the
 * main tool and ties the buttons to TestDriveToolButton. The coordinates label is built separately
 * from the page.
 */
#include "content/drive/TestDriveTools.h"

#include <string>

#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "vehicle/input/ShowCarCoordinates.h"
#include "vehicle/input/TestDriveToolButton.h"
#include "vehicle/input/TestDriveToolData.h"
#include "vehicle/input/TestDriveToolMain.h"

using TestDrive::InputData;

namespace {
// Matches a physics step of 0.02 s. If that step changed, the same lists would play faster or
// slower.
constexpr int kStepsPerSecond = 50;

// steps of one constant input (steer, brake, gas, handbrake).
void Hold(std::vector<InputData>& steps, float seconds, InputData value)
{
    // Appends, so phases follow one another in call order. The count is cut to a whole number: 1.2
    // s gives 60 entries, while 0.03 s would give 1.
    steps.insert(steps.end(), static_cast<std::size_t>(seconds * kStepsPerSecond), value);
}

// Takes gas first although the struct holds steer first: Gas(0.4, 1.0) becomes steer 1, brake 0,
// gas 0.4, handbrake 0.
constexpr InputData Gas(float gas, float steer = 0.0f) { return {steer, 0.0f, gas, 0.0f}; }
constexpr InputData Brake() { return {0.0f, 1.0f, 0.0f, 0.0f}; }

// The data sits on a child of root, so it lives and goes with the page.
TestDrive::TestDriveToolData& Manoeuvre(GameObject& root, const std::string& name, std::vector<InputData> steps)
{
    GameObject& object = root.engine().CreateGameObject(name, root.transform());
    auto& data = object.AddComponent<TestDrive::TestDriveToolData>();
    data.ControlSteeps = std::move(steps);
    return data;
}

Button& ToolButton(GameObject& panel, const std::string& name, const std::string& caption, float row)
{
    // Measured from the top right corner, 70 lower for each row: row 0 lies at -60 and row 5 at
    // -410.
    return DeveloperToolButton(panel, name, caption, {1.0f, 1.0f}, {-130.0f, -60.0f - 70.0f * row});
}

void BuildTestDriveButton(GameObject& root)
{
    UiTheme::DeveloperPage(root);
    auto& main = root.AddComponent<TestDrive::TestDriveToolMain>();
    // Starts empty as the place for a recording; the other four are filled from the stored lists.
    main.ControlSteepsRec = &Manoeuvre(root, "ControlSteepsRec", {});
    main.ControlSteepsStartBrake = &Manoeuvre(root, "ControlSteepsStartBrake", TestDriveTools::StartAndBrake());
    main.ControlSteeps90Turn = &Manoeuvre(root, "ControlSteeps90Turn", TestDriveTools::Turn90());
    main.ControlSteeps180Turn = &Manoeuvre(root, "ControlSteeps180Turn", TestDriveTools::Turn180());
    main.ControlSteepsZigZag = &Manoeuvre(root, "ControlSteepsZigZag", TestDriveTools::ZigZag());

    // Added before the buttons, because each click handler needs this component's address.
    auto& buttons = root.AddComponent<TestDrive::TestDriveToolButton>();
    using Tool = TestDrive::TestDriveToolButton;
    ToolButton(root, "TestDriveStartBrakeButton", "Start & brake", 0).onClick.Add(&buttons, &Tool::StartDemoDrivingStartBrake);
    ToolButton(root, "TestDrive90TurnButton", "90 turn", 1).onClick.Add(&buttons, &Tool::StartDemoDriving90Turn);
    ToolButton(root, "TestDrive180TurnButton", "180 turn", 2).onClick.Add(&buttons, &Tool::StartDemoDriving180Turn);
    ToolButton(root, "TestDriveZigZagButton", "Zigzag", 3).onClick.Add(&buttons, &Tool::StartDemoDrivingZigZag);
    ToolButton(root, "TestDriveResetCarButton", "Reset car", 4).onClick.Add(&buttons, &Tool::ResetCar);
    Button& record = ToolButton(root, "TestDriveRecordButton", "Record", 5);
    record.onClick.Add(&buttons, &Tool::StarRecordingDemoDriving);
    // The record button is the one button the component gets a reference to, so that it can reach
    // it later.
    buttons.recordButton = &record.gameObject();
    buttons.testDriveMain = main;
}
}   // namespace

namespace TestDriveTools {
// 150 steps of full gas and 100 of full brake, 5 s in all.
std::vector<InputData> StartAndBrake()
{
    std::vector<InputData> steps;
    Hold(steps, 3.0f, Gas(1.0f));
    Hold(steps, 2.0f, Brake());
    return steps;
}

// 100 steps straight, 60 at full steer with less gas and 50 of braking, 210 in all. The angle is
// not measured: it follows from speed and steering time, so a change to the car's handling changes
// it.
std::vector<InputData> Turn90()
{
    std::vector<InputData> steps;
    Hold(steps, 2.0f, Gas(0.6f));
    Hold(steps, 1.2f, Gas(0.4f, 1.0f));
    Hold(steps, 1.0f, Brake());
    return steps;
}

// The same as Turn90 with the steering phase doubled from 60 to 120 steps.
std::vector<InputData> Turn180()
{
    std::vector<InputData> steps;
    Hold(steps, 2.0f, Gas(0.6f));
    Hold(steps, 2.4f, Gas(0.4f, 1.0f));
    Hold(steps, 1.0f, Brake());
    return steps;
}

// Four sweeps of 40 steps to each side with equal and opposite steer, between 50 steps of gas and
// 50 of brake: 420 steps or 8.4 s.
std::vector<InputData> ZigZag()
{
    std::vector<InputData> steps;
    Hold(steps, 1.0f, Gas(0.7f));
    for (int sweep = 0; sweep < 4; ++sweep) {
        Hold(steps, 0.8f, Gas(0.5f, 0.6f));
        Hold(steps, 0.8f, Gas(0.5f, -0.6f));
    }
    Hold(steps, 1.0f, Brake());
    return steps;
}

void BuildCoordinatesLabel(GameObject& parent)
{
    GameObject& object = parent.engine().CreateGameObject("ShowCarCoordinates", parent.transform());
    // Stays inactive while it is put together, so that ShowCarCoordinates first becomes active
    // with its text already set.
    object.SetActive(false);
    Anchored(object, {0.0f, 1.0f}, {260.0f, -140.0f}, {480.0f, 40.0f});
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(UiTheme::kTypeSmall);
    text.SetRaycastTarget(false);
    object.AddComponent<ShowCarCoordinates>().mText = text;
    object.SetActive(true);
}
}   // namespace TestDriveTools

void RegisterTestDriveTools(Engine& engine)
{
    engine.RegisterTemplate(TestDriveTools::kTemplateName, BuildTestDriveButton);
}
