/*
 * Tests the way from a text script to input. ParseGameScript turns lines into timed actions sorted
 * by time, and unreadable lines into errors. ScriptRunner takes those actions; its Advance
 * receives the absolute time of the run, fires what is due and remembers what still has to end or
 * wait, such as held keys, tilts, sticks, taps and times of day. The runner tests hand it a
 * recorder, so the order of events can be compared as text. Others drive HeadlessScriptedInput
 * with an installed Input, where a value shows after the next frame, or press buttons of a small
 * canvas.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "GameScript.h"
#include "HeadlessDevices.h"
#include "ScriptButtons.h"
#include "ScriptRunner.h"
#include "ScriptedInput.h"
#include "platform/input.h"
#include "platform/ui_toolkit.h"

TEST(GameScript, ReadsEveryActionInTimeOrderAndSkipsComments)
{
    // The lines are out of order on purpose. Key at 2 s comes out first, and steer at 12 s lands
    // before quit at 20 s although it is written after it.
    const GameScriptParse parsed = ParseGameScript(
        "# consent first\n"
        "\n"
        "  4.5 tap CoppaAcceptButton  \n"
        "2 key Escape\n"
        "6 hold W 1.5\n"
        "7 touch 960 540\n"
        "8 tilt 0.3 0 -1 1.5\n"
        "9 tap Drive It Button\n"
        "10 daytime 23:45\n"
        "20 quit\n"
        "12 steer 270.5 8\n");
    EXPECT_TRUE(parsed.errors.empty());
    ASSERT_EQ(parsed.actions.size(), 9u);
    EXPECT_EQ(parsed.actions[0].kind, ScriptAction::Kind::Key);
    // Line numbers count comments and blank lines too: the key stands on the fourth line of the
    // text though it is the first action. Sorting must not lose that number, since errors and log
    // entries refer to it.
    EXPECT_EQ(parsed.actions[0].line, 4);
    EXPECT_EQ(parsed.actions[1].target, "CoppaAcceptButton");
    EXPECT_DOUBLE_EQ(parsed.actions[1].seconds, 4.5);
    EXPECT_EQ(parsed.actions[2].kind, ScriptAction::Kind::Hold);
    EXPECT_DOUBLE_EQ(parsed.actions[2].holdSeconds, 1.5);
    EXPECT_FLOAT_EQ(parsed.actions[3].x, 960.0f);
    const ScriptAction& tilt = parsed.actions[4];
    EXPECT_EQ(tilt.kind, ScriptAction::Kind::Tilt);
    EXPECT_FLOAT_EQ(tilt.x, 0.3f);
    EXPECT_FLOAT_EQ(tilt.z, -1.0f);
    // The fourth number of a tilt is its duration, after x, y and z: "8 tilt 0.3 0 -1 1.5" gives
    // the vector (0.3, 0, -1) for 1.5 s.
    EXPECT_DOUBLE_EQ(tilt.holdSeconds, 1.5);
    EXPECT_EQ(parsed.actions[5].target, "Drive It Button");   // names may hold blanks
    EXPECT_EQ(parsed.actions[6].kind, ScriptAction::Kind::Daytime);
    // A time of day is stored as minutes since midnight, here 1425.
    EXPECT_EQ(parsed.actions[6].minutes, 23 * 60 + 45);
    EXPECT_EQ(parsed.actions[7].kind, ScriptAction::Kind::Steer);
    EXPECT_FLOAT_EQ(parsed.actions[7].x, 270.5f);
    EXPECT_DOUBLE_EQ(parsed.actions[7].holdSeconds, 8.0);
    EXPECT_EQ(parsed.actions[8].kind, ScriptAction::Kind::Quit);
}

TEST(GameScript, NamesTheLineOfEveryActionItCannotRead)
{
    struct Case { const char* line; const char* mentions; };
    // The cases mark the edges of what is accepted. Times and durations may not be negative, a
    // time of day needs two-digit hours below 24 and minutes below 60, and a heading must be at
    // least 0 and less than 360, so 360 is refused rather than read as 0.
    const Case cases[] = {
        {"3 jump", "unknown action 'jump'"},     {"soon tap X", "'soon' is not a time"},
        {"-1 quit", "'-1' is not a time"},       {"1 tap", "tap needs an object name"},
        {"1 key", "key needs exactly one key"},  {"1 hold W", "hold needs a key name and a duration"},
        {"1 hold W -2", "hold needs"},           {"1 touch 3", "touch needs two numbers"},
        {"1 quit now", "quit takes nothing"},    {"5", "an action is missing"},
        {"1 tilt 0 0 1", "tilt needs x, y and z"}, {"1 tilt 0 0 1 -1", "tilt needs"},
        {"1 tilt a 0 1 1", "tilt needs"},
        {"1 daytime", "daytime needs a time of day as HH:MM"}, {"1 daytime 24:00", "daytime needs"},
        {"1 daytime 7:30", "daytime needs"},   {"1 daytime 12:60", "daytime needs"},
        {"1 daytime 12:00 13:00", "daytime needs"}, {"1 daytime +1:00", "daytime needs"},
        {"1 steer 90", "steer needs a compass heading"}, {"1 steer 360 5", "steer needs"},
        {"1 steer -10 5", "steer needs"},          {"1 steer 90 -1", "steer needs"},
    };
    for (const Case& c : cases) {
        const GameScriptParse parsed = ParseGameScript(std::string("0 quit\n") + c.line + "\n");
        ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
        EXPECT_NE(parsed.errors[0].find("line 2: "), std::string::npos) << parsed.errors[0];
        EXPECT_NE(parsed.errors[0].find(c.mentions), std::string::npos) << parsed.errors[0];
        EXPECT_EQ(parsed.actions.size(), 1u);   // the readable line stays
    }
}

// A 50 MB line once made a 52 MB log: the log quotes at most 200 characters of a line, cut between characters.
TEST(GameScript, AnUnreadableLineIsQuotedCutTo200Characters)
{
    std::string accented;
    for (int i = 0; i < 300; ++i) accented += "\xC3\xA9";   // é, two bytes each
    const std::string huge(50'000'000, 'x');
    struct Case { std::string line; std::string quote; };
    // The limit counts characters while the size in brackets counts bytes. 300 accented letters
    // are 600 bytes, and the first 200 of them fill 400, so a cut at 200 bytes would fail here.
    // The second case puts the long text where the time belongs. The third is exactly 200
    // characters long and must be quoted whole, with neither dots nor size.
    const Case cases[] = {
        {"1 " + accented, "'" + accented.substr(0, 400) + "...' (600 bytes)"},
        {huge + " quit", "'" + huge.substr(0, 200) + "...' (50000000 bytes)"},
        {"1 " + huge.substr(0, 200), "'" + huge.substr(0, 200) + "'"},
    };
    for (const Case& c : cases) {
        const GameScriptParse parsed = ParseGameScript(c.line);
        ASSERT_EQ(parsed.errors.size(), 1u);
        EXPECT_NE(parsed.errors[0].find(c.quote), std::string::npos) << parsed.errors[0].substr(0, 300);
        // The 120 extra bytes leave room for the message around the quote and still fail if the
        // whole line slips in elsewhere.
        EXPECT_LT(parsed.errors[0].size(), c.quote.size() + 120);
    }
}

namespace {
// Stands in for the input device and writes each call down as text. Buttons and stick axes appear
// as their enum numbers, so "pad down 0" is the south button and "pad axes 0" the left stick.
struct RecordingInput : ScriptedInput {
    std::vector<std::string> events;
    bool KeyDown(std::string_view key) override { return Record("down ", key); }
    bool KeyUp(std::string_view key) override { return Record("up ", key); }
    void Touch(float x, float y) override { events.push_back("touch " + std::to_string(int(x)) + "," + std::to_string(int(y))); }
    void Tilt(const Vector3& g) override { events.push_back("tilt " + g.ToString(1)); }
    void PadButton(GamepadButton button, bool pressed) override
    {
        events.push_back(std::string(pressed ? "pad down " : "pad up ") + std::to_string(static_cast<int>(button)));
    }
    void PadAxes(const ScriptPad::Axes& axes, float x, float y) override
    {
        events.push_back("pad axes " + std::to_string(static_cast<int>(axes.x)) + " " + Vector2{x, y}.ToString(2));
    }
    bool Record(const char* what, std::string_view key)
    {
        // An unknown key is refused as the headless device would refuse it: nothing is recorded,
        // and the false result is what makes the runner log the bad name.
        if (!HeadlessScriptedInput::IsKeyName(key)) return false;
        events.push_back(what + std::string(key));
        return true;
    }
};
}  // namespace

TEST(ScriptRunner, RunsDueActionsOnceAndReleasesHeldKeysOnTime)
{
    EngineHarness harness;
    RecordingInput input;
    std::vector<std::string> taps;
    bool lateShown = false;
    // Notes every attempt, including those that fail, so the list shows how often the runner
    // retried. The return value says whether the button was there to press.
    auto press = [&taps, &lateShown](std::string_view name) {
        taps.emplace_back(name);
        return name == "Present" || (name == "Late" && lateShown);
    };
    GameScriptParse parsed = ParseGameScript("1 key Space\n2 hold W 1\n2.5 touch 10 20\n3 tap Present\n3 tap Absent\n"
                                             "3 key jump\n3 tap Late\n5.5 quit\n");
    ScriptRunner runner(harness.engine(), input, press, parsed.actions);
    runner.Advance(0.5);
    EXPECT_TRUE(input.events.empty());
    runner.Advance(2.0);
    // An action is due at its exact time: at 2.0 the hold begins. The key action goes down and up
    // within one advance, while W stays down because its end is due at 3.0.
    EXPECT_EQ(input.events, (std::vector<std::string>{"down Space", "up Space", "down W"}));
    runner.Advance(2.9);
    EXPECT_EQ(input.events.back(), "touch 10,20");
    runner.Advance(3.0);
    // The release is still the last event although "key jump" was due in the same advance, because
    // a refused key records nothing.
    EXPECT_EQ(input.events.back(), "up W");
    EXPECT_EQ(taps, (std::vector<std::string>{"Present", "Absent", "Late"}));
    EXPECT_TRUE(harness->log().Contains("line 6: key 'jump' is not a key name"));

    // A button that is not there yet is tried again each frame until it shows or its wait is over.
    lateShown = true;
    runner.Advance(3.5);
    // Both waiting taps are tried again in script order. Present is not, since it succeeded the
    // first time, and Late succeeds now and leaves the queue.
    EXPECT_EQ(taps, (std::vector<std::string>{"Present", "Absent", "Late", "Absent", "Late"}));
    runner.Advance(4.9);
    EXPECT_FALSE(harness->log().Contains("tap 'Absent'"));
    EXPECT_FALSE(runner.finished());
    // The taps were due at 3 s. At 4.9 Absent still waits silently, and at 5.0 its wait is over,
    // so the failure is logged without stopping the script.
    runner.Advance(5.0);
    EXPECT_EQ(std::count(taps.begin(), taps.end(), "Late"), 2);
    EXPECT_TRUE(harness->log().Contains("line 5: tap 'Absent': no active, interactable button of that name; the run goes on"));
    EXPECT_FALSE(harness->log().Contains("tap 'Late'"));

    // The 200 character limit holds for names in the log as well. A second runner on the same
    // engine tries the tap at 0 and gives it up when the wait has passed.
    ScriptRunner longName(harness.engine(), input, press, ParseGameScript("0 tap " + std::string(100'000, 'n')).actions);
    longName.Advance(0.0);
    longName.Advance(ScriptRunner::kTapWaitSeconds);
    EXPECT_TRUE(harness->log().Contains("line 1: tap '" + std::string(200, 'n') + "...' (100000 bytes): no active"));
    EXPECT_FALSE(harness->quitRequested());
    // Only the script's quit line ends the run. The tap that failed before it leaves the exit code
    // at 0.
    runner.Advance(5.5);
    EXPECT_TRUE(harness->quitRequested());
    EXPECT_EQ(harness->exitCode(), 0);
    EXPECT_TRUE(runner.finished());
}

// A tap whose button has not come when the run ends never happened: the end of the run reports it, once.
TEST(ScriptRunner, TheEndOfTheRunReportsATapStillWaitingForItsButton)
{
    EngineHarness harness;
    RecordingInput input;
    ScriptRunner runner(harness.engine(), input, [](std::string_view) { return false; },
                        ParseGameScript("1 tap Missing\n").actions);
    // Half a second after it was due the tap is still within its wait, so nothing may be logged
    // yet.
    runner.Advance(1.5);
    EXPECT_FALSE(harness->log().Contains("tap 'Missing'"));
    runner.ReportUnfinished();
    // The second call must add no line: the first one clears the waiting tap, which is also why
    // the runner counts as finished afterwards.
    runner.ReportUnfinished();
    const auto lines = harness->log().Recent();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const LogEntry& line) { return line.message.find("tap 'Missing'") != std::string::npos; }), 1);
    EXPECT_TRUE(runner.finished());
}

// A tilt holds until its duration is over; a later tilt replaces it and its end. The accelerometer of the
// input model reads it from the next frame.
TEST(ScriptRunner, ATiltLastsItsDurationThenReadsZero)
{
    RecordingInput recorded;
    EngineHarness harness;
    GameScriptParse parsed = ParseGameScript("1 tilt 0.3 0 -1 1\n4 tilt 0 1 0 2\n5 tilt 0 0 -1 0.5\n");
    ScriptRunner runner(harness.engine(), recorded, nullptr, parsed.actions);
    // Each row lists everything recorded so far, not just what is new. The step from 2.0 to 5.0
    // passes two tilts, and both must be sent in order. The tilt from 4 s would have ended at 6 s,
    // but the one at 5 s takes over and ends at 5.5, so one zero is added by 5.6 and no other by
    // 7.0.
    const std::pair<double, std::vector<std::string>> timeline[] = {
        {0.9, {}},
        {1.0, {"tilt (0.3, 0.0, -1.0)"}},
        {1.9, {"tilt (0.3, 0.0, -1.0)"}},
        {2.0, {"tilt (0.3, 0.0, -1.0)", "tilt (0.0, 0.0, 0.0)"}},
        {5.0, {"tilt (0.3, 0.0, -1.0)", "tilt (0.0, 0.0, 0.0)", "tilt (0.0, 1.0, 0.0)", "tilt (0.0, 0.0, -1.0)"}},
        {5.6, {"tilt (0.3, 0.0, -1.0)", "tilt (0.0, 0.0, 0.0)", "tilt (0.0, 1.0, 0.0)", "tilt (0.0, 0.0, -1.0)",
               "tilt (0.0, 0.0, 0.0)"}},
        {7.0, {"tilt (0.3, 0.0, -1.0)", "tilt (0.0, 0.0, 0.0)", "tilt (0.0, 1.0, 0.0)", "tilt (0.0, 0.0, -1.0)",
               "tilt (0.0, 0.0, 0.0)"}},
    };
    for (const auto& [seconds, expected] : timeline) {
        runner.Advance(seconds);
        EXPECT_EQ(recorded.events, expected) << "at " << seconds << " s";
    }
    EXPECT_TRUE(runner.finished());

    // From here the headless device replaces the recorder, to follow a tilt into the acceleration
    // that Input reports.
    Input& input = Input::Install(harness.engine(), MakeScriptedInputBackend());
    HeadlessScriptedInput device(harness.engine());
    device.Tilt({0.3f, 0.0f, -1.0f});
    harness.frames(1);
    EXPECT_EQ(input.acceleration(), Vector3(0.3f, 0.0f, -1.0f));
    EXPECT_TRUE(harness->log().Contains("tilt 0.3, 0, -1"));
}

TEST(ScriptedInput, KeyNamesAreTheEnginesOwn)
{
    for (const char* key : {"W", "S", "A", "D", "Space", "Escape", "Up", "Down", "Left", "Right", "7", "F12"}) {
        EXPECT_TRUE(HeadlessScriptedInput::IsKeyName(key)) << key;
    }
    // Names are matched with their case, so "w" and "space" fail where "W" and "Space" pass, and
    // the function keys stop at F12.
    for (const char* key : {"w", "", "F13", "F0", "Jump", "space"}) EXPECT_FALSE(HeadlessScriptedInput::IsKeyName(key)) << key;
}

TEST(ScriptButtons, ATapPressesOnlyAButtonAPlayerCouldPress)
{
    EngineHarness harness;
    InstallHeadlessUi(harness.engine());
    GameObject& canvasObject = harness->CreateGameObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    auto& raycaster = canvasObject.AddComponent<GraphicRaycaster>();
    GameObject& buttonObject = harness->CreateGameObject("CoppaAcceptButton", canvasObject.transform());
    buttonObject.AddComponent<RectTransform>();
    auto& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add(EventKey::Explicit(&clicks), [&clicks] { ++clicks; });
    harness.frames(1);

    EXPECT_TRUE(PressButtonNamed(harness.engine(), "CoppaAcceptButton"));
    EXPECT_FALSE(PressButtonNamed(harness.engine(), "CoppaCloseButton"));
    // Each obstacle is lifted before the next is set, so that every refusal has a single cause:
    // first the button itself, then the raycaster of its canvas, then the inactive object.
    button.SetInteractable(false);
    EXPECT_FALSE(PressButtonNamed(harness.engine(), "CoppaAcceptButton"));
    button.SetInteractable(true);
    raycaster.SetEnabled(false);   // the interface blocks input
    EXPECT_FALSE(PressButtonNamed(harness.engine(), "CoppaAcceptButton"));
    raycaster.SetEnabled(true);
    buttonObject.SetActive(false);
    EXPECT_FALSE(PressButtonNamed(harness.engine(), "CoppaAcceptButton"));
    // Only the first press reached the handler. A refused press must not fire onClick as well as
    // return false.
    EXPECT_EQ(clicks, 1);

    GameObject& tabObject = harness->CreateGameObject("Tab_Account", canvasObject.transform());
    tabObject.AddComponent<RectTransform>();
    auto& tab = tabObject.AddComponent<Toggle>();
    harness.frames(1);
    EXPECT_TRUE(PressButtonNamed(harness.engine(), "Tab_Account")) << "a tab is a toggle";
    EXPECT_TRUE(tab.isOn());
    tab.SetInteractable(false);
    EXPECT_FALSE(PressButtonNamed(harness.engine(), "Tab_Account"));
}

TEST(GameScriptPad, ReadsButtonsSticksAndTriggersAndRefusesUnknownNamesAndValuesOutOfRange)
{
    const GameScriptParse parsed = ParseGameScript("2 pad lt 1 0.5\n9 pad lstick 0.25 -0.12 1\n11 pad south\n"
                                                   "12 pad dpad-left\n");
    // The message reads errors[0] only when the assertion fails, and then there is at least one
    // error to read.
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
    ASSERT_EQ(parsed.actions.size(), 4u);
    EXPECT_EQ(parsed.actions[0].kind, ScriptAction::Kind::PadAxis);
    // A trigger has one value, kept in x, and a stick has two. The duration comes last for both,
    // so "lt 1 0.5" is a full pull for half a second.
    EXPECT_FLOAT_EQ(parsed.actions[0].x, 1.0f);
    EXPECT_DOUBLE_EQ(parsed.actions[0].holdSeconds, 0.5);
    EXPECT_FLOAT_EQ(parsed.actions[1].y, -0.12f);
    EXPECT_DOUBLE_EQ(parsed.actions[1].holdSeconds, 1.0);
    EXPECT_EQ(parsed.actions[2].kind, ScriptAction::Kind::PadButton);
    EXPECT_EQ(parsed.actions[3].target, "dpad-left");

    struct Case { const char* line; const char* mentions; };
    // Sticks range over -1..1 and triggers over 0..1. A value outside is refused, not clamped, and
    // a button takes no duration.
    const Case cases[] = {
        {"1 pad", "pad needs a button"},               {"1 pad triangle", "'triangle' is no button"},
        {"1 pad south 1", "takes nothing after it"},   {"1 pad lstick 0.5 1", "needs x, y and a duration"},
        {"1 pad lstick 1.5 0 1", "'1.5' is outside -1..1"}, {"1 pad rt -0.2 1", "'-0.2' is outside 0..1"},
        {"1 pad lt 0.5 -1", "needs a value and a duration"}, {"1 pad rstick 0 -1.01 1", "outside -1..1"},
    };
    for (const Case& c : cases) {
        const GameScriptParse bad = ParseGameScript(c.line);
        ASSERT_EQ(bad.errors.size(), 1u) << c.line;
        EXPECT_NE(bad.errors[0].find(c.mentions), std::string::npos) << bad.errors[0];
        EXPECT_TRUE(bad.actions.empty());
    }
}

// A button is down for one advance and up at the next; a stick holds its time, then rests; a later line on
// the same stick replaces the earlier one and its end.
TEST(GameScriptPad, ButtonsLastOneFrameAndSticksTheirDuration)
{
    RecordingInput recorded;
    EngineHarness harness;
    const GameScriptParse parsed = ParseGameScript("1 pad south\n1 pad lstick 0.5 0 1\n1.5 pad lstick 0 1 2\n");
    ScriptRunner runner(harness.engine(), recorded, nullptr, parsed.actions);
    runner.Advance(1.0);
    EXPECT_EQ(recorded.events, (std::vector<std::string>{"pad down 0", "pad axes 0 (0.50, 0.00)"}));
    runner.Advance(1.02);
    EXPECT_EQ(recorded.events.back(), "pad up 0");
    // One step from 1.02 to 2.2 passes both the second stick line at 1.5 and the end of the first
    // at 2.0. That old end must not send the stick to rest, as the second line runs until 3.5.
    runner.Advance(2.2);
    EXPECT_EQ(recorded.events.back(), "pad axes 0 (0.00, 1.00)") << "the first stick line's end was dropped";
    EXPECT_FALSE(runner.finished());
    runner.Advance(3.5);
    EXPECT_EQ(recorded.events.back(), "pad axes 0 (0.00, 0.00)");
    EXPECT_TRUE(runner.finished());
}

TEST(GameScriptPad, FirstPadLineConnectsOneScriptedGamepadToTheInputModel)
{
    EngineHarness harness;
    Input& input = Input::Install(harness.engine(), MakeScriptedInputBackend());
    HeadlessScriptedInput device(harness.engine());
    device.PadAxes(*ScriptPad::StickOrTrigger("rt"), 0.7f, 0.0f);
    // The button must go to the gamepad that the trigger call already connected. A second device
    // would show in the counts below.
    device.PadButton(GamepadButton::North, true);
    harness.frames(1);
    ASSERT_EQ(input.gamepads().size(), 1u);
    const Gamepad* pad = input.currentGamepad();
    ASSERT_NE(pad, nullptr);
    EXPECT_FLOAT_EQ(pad->rightTrigger(), 0.7f);
    EXPECT_TRUE(pad->button(GamepadButton::North).isPressed);
    device.PadButton(GamepadButton::North, false);
    harness.frames(1);
    EXPECT_FALSE(pad->button(GamepadButton::North).isPressed);
    EXPECT_EQ(input.gamepads().size(), 1u);
}

// A time of day set before a drive's scene is there waits for it, and a later line replaces a waiting one.
TEST(ScriptRunner, ADaytimeWaitsForASceneWithDayAndNight)
{
    RecordingInput recorded;
    EngineHarness harness;
    ScriptRunner runner(harness.engine(), recorded, nullptr,
                        ParseGameScript("1 daytime 06:30\n2 daytime 23:15\n").actions);
    bool sceneThere = false;
    std::vector<int> set;
    // By returning false the handler says there is nothing to set yet, and the runner keeps the
    // line and asks again on the next advance.
    runner.SetDaytimeHandler([&](int minutes) {
        if (!sceneThere) return false;
        set.push_back(minutes);
        return true;
    });
    runner.Advance(1.0);
    runner.Advance(2.0);
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(runner.finished());
    sceneThere = true;
    runner.Advance(2.5);
    runner.Advance(3.0);
    // Only 23:15 arrives, as 1395 minutes. 06:30 was replaced while it waited, and the later
    // advance does not set the time again once the handler has accepted it.
    EXPECT_EQ(set, (std::vector<int>{23 * 60 + 15}));
    EXPECT_TRUE(runner.finished());
    EXPECT_TRUE(harness->log().Contains("daytime 23:15"));
}

// A steer line leans the left stick by how far the car will point off the heading half a second ahead at its
// rate of turn, the short way round, full lock from 90 degrees; small changes are not sent again; without a car
// and at the line's end the stick rests.
TEST(ScriptRunner, ASteerLineLeansTheStickTowardsTheHeadingUntilItsEnd)
{
    RecordingInput recorded;
    EngineHarness harness;
    ScriptRunner runner(harness.engine(), recorded, nullptr, ParseGameScript("1 steer 0 5\n").actions);
    std::optional<float> heading;
    runner.SetHeadingReader([&heading] { return heading; });
    struct Step { double at; std::optional<float> heading; const char* stick; };
    // The stick is the predicted error divided by 90. At 2.0 the car has turned from 90 to 10 in
    // half a second, so it is expected at -70 after another half second, and 70 / 90 gives 0.78 to
    // the right. At 2.5 it no longer turns, leaving -10 / 90 = -0.11. At 3.0 the change from 10 to
    // 340 counts as -30, so 310 is expected and 50 / 90 gives 0.56.
    const Step steps[] = {
        {1.0, std::nullopt, "pad axes 0 (0.00, 0.00)"},   // no car yet
        {1.5, 90.0f, "pad axes 0 (-1.00, 0.00)"},
        {2.0, 10.0f, "pad axes 0 (0.78, 0.00)"},      // swinging in fast: it would overshoot, so it counters
        {2.5, 10.0f, "pad axes 0 (-0.11, 0.00)"},
        {3.0, 340.0f, "pad axes 0 (0.56, 0.00)"},
        {3.5, 350.0f, "pad axes 0 (0.00, 0.00)"},     // through north, not the long way
        {4.0, 350.0f, "pad axes 0 (0.11, 0.00)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        heading = step.heading;
        runner.Advance(step.at);
        // Stops the test here because back() on an empty list is undefined.
        ASSERT_FALSE(recorded.events.empty());
        EXPECT_EQ(recorded.events.back(), step.stick);
    }
    const std::size_t sent = recorded.events.size();
    // The expected heading is 350.4, so the stick would move from 0.111 to 0.107, too little to
    // send.
    heading = 350.2f;
    runner.Advance(4.5);
    EXPECT_EQ(recorded.events.size(), sent) << "a change under the step is not sent";
    EXPECT_FALSE(runner.finished());
    // The line began at 1 s and lasts 5, so it ends exactly now. The rest position is sent once,
    // whatever the heading.
    runner.Advance(6.0);
    EXPECT_EQ(recorded.events.size(), sent + 1);
    EXPECT_EQ(recorded.events.back(), "pad axes 0 (0.00, 0.00)") << "the stick rests at the line's end";
    EXPECT_TRUE(runner.finished());
}
