/*
 * Drives pointer, keyboard, text and paste input through a built scene and checks which component
 * reacts, and in what order. The probe components write what they receive through one shared
 * journal pointer, which the fixture aims at its own list of lines for the length of a test. The
 * tests send input first and then let a frame pass before they read the lines, the control's state
 * or its callbacks. Buttons, sliders, scroll areas and input fields are checked the same way,
 * through their visible results.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/clipboard.h"
#include "platform/input.h"

namespace {

// Points at the running test's lines. The probes are created by the engine and have no link to the
// fixture, so they reach the list through this pointer. Note uses it unchecked, so probe events
// may arrive only between SetUp and TearDown.
std::vector<std::string>* journal = nullptr;

// Writes entries such as "Panel down": the component's name, then the event. The expected lists in
// the tests depend on this exact form.
void Note(const Component& component, const std::string& what)
{
    journal->push_back(component.name() + " " + what);
}

// Notes the pointer events it gets.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note(*this, "down"); }
    void OnPointerUp(PointerEventData&) override { Note(*this, "up"); }
    void OnPointerClick(PointerEventData&) override { Note(*this, "click"); }
    void OnPointerEnter(PointerEventData&) override { Note(*this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Note(*this, "exit"); }
};

// Notes drags and hover only.
class DragProbe : public Component,
                  public IPointerEnterHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note(*this, "enter"); }
    // The position is cut to a whole number, and the tests build their expected text with the same
    // conversion.
    void OnBeginDrag(PointerEventData& data) override { Note(*this, "begin " + std::to_string(int(data.position.x))); }
    void OnDrag(PointerEventData& data) override { Note(*this, "drag " + std::to_string(int(data.position.x))); }
    void OnEndDrag(PointerEventData&) override { Note(*this, "end"); }
};

// The scene is built by the UiFixture constructor, which runs before SetUp, so the journal is not
// yet set at that point. Probes are added later, in the test bodies.
struct Events : ::testing::Test, UiFixture {
    std::vector<std::string> lines;
    void SetUp() override { journal = &lines; }
    void TearDown() override { journal = nullptr; }
};

}  // namespace

TEST_F(Events, ClickGoesToTheHandlerAboveTheHitAndHoverFollowsThePointer)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Image& panel = MakeImage("Panel", canvas, {}, {400, 400});
    panel.gameObject().AddComponent<Probe>();
    // Placed 100 left of the panel's centre, which is exactly where the pointer goes below. The
    // label is what gets hit, yet the lines name Panel.
    MakeImage("Label", panel.gameObject(), {-100, 0}, {50, 50});   // no handler: events bubble to Panel
    Image& other = MakeImage("Other", canvas, {500, 0}, {100, 100});
    other.gameObject().AddComponent<Probe>();

    input().PointerMove(0, kCentre + Vector2(-100, 0));
    input().Click(kCentre + Vector2(-100, 0));
    input().PointerMove(0, kCentre + Vector2(500, 0));
    harness.frames(1);
    // The handler left behind hears its exit before the next one hears its enter. The click comes
    // after the up, once press and release have ended on the same handler.
    EXPECT_EQ(lines, (std::vector<std::string>{"Panel enter", "Panel down", "Panel up", "Panel click", "Panel exit",
                                               "Other enter"}));
}

TEST_F(Events, ReleasingElsewhereIsNoClick)
{
    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage("A", canvas, {-200, 0}).gameObject().AddComponent<Probe>();   // clicks, no drags
    MakeImage("B", canvas, {200, 0}).gameObject().AddComponent<Probe>();
    input().PointerDown(PointerState::kMousePointerId, kCentre + Vector2(-200, 0));
    input().PointerUp(PointerState::kMousePointerId, kCentre + Vector2(200, 0));
    harness.frames(1);
    // The up goes to A, which took the press, although the pointer is over B by then. The hover
    // change is noted before it, and neither object gets a click.
    EXPECT_EQ(lines, (std::vector<std::string>{"A enter", "A down", "A exit", "B enter", "A up"}));
}

// The first finger has pointer id 0, as the input gives it: lifting it leaves what it was over, so a control
// it slid onto is let go; the mouse, which has an id of its own, still hovers after its button comes up.
TEST_F(Events, AFingerThatLiftsLeavesWhatItIsOverAndTheMouseKeepsHovering)
{
    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage("A", canvas, {-200, 0}).gameObject().AddComponent<Probe>();
    MakeImage("B", canvas, {200, 0}).gameObject().AddComponent<Probe>();
    // Runs the same gesture for both kinds of pointer in one scene; the lists may differ only in
    // the closing exit.
    for (const int pointer : {0, PointerState::kMousePointerId}) {
        SCOPED_TRACE(pointer);
        lines.clear();
        input().PointerDown(pointer, kCentre + Vector2(-200, 0));
        input().PointerMove(pointer, kCentre + Vector2(200, 0));
        input().PointerUp(pointer, kCentre + Vector2(200, 0));
        harness.frames(1);
        const bool finger = pointer == 0;
        std::vector<std::string> expected{"A enter", "A down", "A exit", "B enter", "A up"};
        if (finger) expected.push_back("B exit");
        EXPECT_EQ(lines, expected);
        // Moves the pointer over empty space, so the mouse leaves B as well. Anything this notes
        // is dropped by the clear at the start of the next round.
        input().PointerMove(pointer, kCentre + Vector2(600, 0));
        harness.frames(1);
    }
}

TEST_F(Events, DragStartsPastTheThresholdAndCancelsThePressUnderIt)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Image& handle = MakeImage("Handle", canvas, {}, {400, 400});
    // The handle takes drags but no presses, and the grip on top of it takes presses but no drags.
    // A single gesture therefore involves two objects, and the drag has to be passed up from the
    // grip to the handle.
    handle.gameObject().AddComponent<DragProbe>();
    MakeImage("Grip", handle.gameObject(), {}, {300, 300}).gameObject().AddComponent<Probe>();
    // Set explicitly so that the moves below fall on known sides of it: 5 pixels is still a press,
    // 20 is a drag.
    ui->events().SetPixelDragThreshold(10);
    const float x = kCentre.x;
    const int mouse = PointerState::kMousePointerId;
    input().PointerDown(mouse, {x, kCentre.y});
    input().PointerMove(mouse, {x + 5, kCentre.y});    // under the threshold
    input().PointerMove(mouse, {x + 20, kCentre.y});
    input().PointerMove(mouse, {x + 40, kCentre.y});
    input().PointerUp(mouse, {x + 40, kCentre.y});
    harness.frames(1);
    const std::string at20 = std::to_string(int(x + 20)), at40 = std::to_string(int(x + 40));
    // The move to 20 does three things in order: it begins the drag, sends the grip its up to
    // cancel the press, and delivers the first drag at the same position. When the pointer is
    // released only the end follows, with no second up and no click.
    EXPECT_EQ(lines, (std::vector<std::string>{"Grip enter", "Handle enter", "Grip down", "Handle begin " + at20,
                                               "Grip up", "Handle drag " + at20, "Handle drag " + at40,
                                               "Handle end"}));
}

TEST_F(Events, ButtonClicksOnlyWhenInteractable)
{
    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
        bool eventSystemEnabled;
        int clicks;
    };
    // The first case is the control. The others switch off one condition each, so a failure points
    // at that condition.
    const Case cases[] = {
        {"interactable", true, true, true, 1},
        {"button not interactable", false, true, true, 0},
        {"group not interactable", true, false, true, 0},
        {"event system disabled", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene of its own for each case, apart from the fixture's, so that no disabled group or
        // event system carries over into the next.
        UiFixture scene;
        GameObject& canvas = scene.MakeCanvas("Canvas");
        Image& image = scene.MakeImage("Button", canvas, {}, {200, 80});
        Button& button = image.gameObject().AddComponent<Button>();
        button.SetInteractable(c.interactable);
        // The group sits on the canvas, above the button, so the case tests a setting that is
        // inherited from a parent.
        canvas.AddComponent<CanvasGroup>().SetInteractable(c.groupInteractable);
        scene.ui->events().SetEnabled(c.eventSystemEnabled);
        int clicks = 0;
        button.onClick.Add(EventKey::Explicit(&clicks), [&clicks] { ++clicks; });
        scene.Click(kCentre);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(scene.TopAt(kCentre), "Button");   // blocks what is under it either way
    }
}

TEST_F(Events, ButtonTintsByStateAndSelectsOnPress)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Button", canvas, {}, {200, 80});
    Button& button = image.gameObject().AddComponent<Button>();
    harness.frames(1);
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(image.tint(), button.colors.normalColor);
    input().PointerMove(0, kCentre);
    harness.frames(1);
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Highlighted);
    input().PointerDown(0, kCentre);
    harness.frames(1);
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(image.tint(), button.colors.pressedColor);
    // The press alone makes the button the selected object; it has not been released yet.
    EXPECT_EQ(ui->events().currentSelectedGameObject(), &image.gameObject());
    input().PointerUp(0, kCentre);
    // Takes the pointer away after the release, so neither press nor hover applies and the
    // Selected state can show.
    input().PointerMove(0, {10, 10});
    harness.frames(1);
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Selected);
    input().Click({10, 10});   // pressing nothing clears the selection
    harness.frames(1);
    EXPECT_EQ(ui->events().currentSelectedGameObject(), nullptr);
    button.SetInteractable(false);
    // The tint follows the setter directly, with no frame in between.
    EXPECT_EQ(image.tint(), button.colors.disabledColor);
    EXPECT_EQ(image.color(), Color::white());   // the graphic's own colour is untouched
}

TEST_F(Events, SliderFollowsPressAndDrag)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Image& track = MakeImage("Slider", canvas, {}, {400, 40});
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.SetRange(0, 100);
    RectTransform& fill = MakeRect("Fill", track.gameObject());
    // Begins as a strip of no width at the left edge. The slider fills it by moving the right
    // anchor, so at the top of the range anchorMax is (1, 1).
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetSizeDelta({0, 0});
    slider.fillRect = &fill;
    std::vector<float> values;
    slider.onValueChanged.Add(EventKey::Explicit(this), [&values](float v) { values.push_back(v); });

    // The track reaches from 200 left of the centre to 200 right of it. A press at -100 is 100 of
    // 400 along, so 25; the move to 100 is 300 of 400, so 75.
    input().PointerDown(0, kCentre + Vector2(-100, 0));   // a quarter along
    input().PointerMove(0, kCentre + Vector2(100, 0));    // three quarters
    input().PointerMove(0, kCentre + Vector2(400, 0));    // past the end: clamped
    input().PointerUp(0, kCentre + Vector2(400, 0));
    harness.frames(1);
    // Three reports for four inputs: the release happens where the last move ended and changes
    // nothing.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 25.0f, 1e-3f);
    EXPECT_NEAR(values[1], 75.0f, 1e-3f);
    EXPECT_NEAR(values[2], 100.0f, 1e-3f);
    EXPECT_EQ(fill.anchorMax(), Vector2(1, 1));
}

TEST_F(Events, ScrollRectDragsContentAndSpringsBack)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Image& viewport = MakeImage("Viewport", canvas, {}, {200, 200});
    viewport.gameObject().AddComponent<RectMask2D>();
    RectTransform& content = MakeRect("Content", viewport.gameObject(), {}, {200, 1000});
    // Hung from the viewport's top edge, with the pivot at the content's own top. The anchored y
    // is then simply the distance scrolled: 0 at the top and 1000 - 200 = 800 at the bottom.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 1000});
    content.SetAnchoredPosition({0, 0});
    ScrollRect& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    scroll.movementType = MovementType::Clamped;
    harness.frames(1);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);   // at the top

    // The drag starts once past the threshold, and moves the content from there.
    input().PointerDown(0, kCentre);
    // Moves past the threshold to begin the drag. The content is measured from here, so the next
    // move to 320 shifts it by 300 and not by 320.
    input().PointerMove(0, kCentre + Vector2(0, 20));
    input().PointerMove(0, kCentre + Vector2(0, 320));
    input().PointerUp(0, kCentre + Vector2(0, 320));
    // Switched off before the frame runs, so that the content stays where the drag left it and
    // does not glide on.
    scroll.inertia = false;
    harness.frames(1);
    EXPECT_NEAR(content.anchoredPosition().y, 300.0f, 1e-3f);
    // The normalized position runs from 1 at the top to 0 at the bottom, so 300 of 800 scrolled
    // gives 0.625.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 300.0f / 800.0f, 1e-4f);

    input().PointerDown(0, kCentre);
    input().PointerMove(0, kCentre + Vector2(0, 20));
    // From 300 this drag asks for 2000 more, which would be 2300; the clamped movement holds it at
    // 800.
    input().PointerMove(0, kCentre + Vector2(0, 2020));   // far past the bottom: clamped there
    input().PointerUp(0, kCentre + Vector2(0, 2020));
    harness.frames(1);
    EXPECT_NEAR(content.anchoredPosition().y, 800.0f, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);

    // Half of the 800 range is 400. The content moves at once, without a frame.
    scroll.SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content.anchoredPosition().y, 400.0f, 1e-3f);

    scroll.movementType = MovementType::Elastic;
    // Set directly and outside the range, which the elastic mode allows for a time. Over the next
    // second of frames it is drawn back towards 0, and the check leaves half a unit for the rest
    // of the way.
    content.SetAnchoredPosition({0, -100});   // pulled down past the top
    harness.seconds(1.0);
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(Events, TextAndKeysReachTheFocusedInputField)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Image& box = MakeImage("Input", canvas, {}, {300, 50});
    InputField& field = box.gameObject().AddComponent<InputField>();
    Text& label = MakeRect("Label", box.gameObject()).gameObject().AddComponent<Text>();
    field.textComponent = &label;
    // The limit is met in the middle of the typed text: "<b>Zo" is five characters, so the rest is
    // dropped. Backspace then takes the "o".
    field.SetCharacterLimit(5);
    std::vector<std::string> ended;
    field.onEndEdit.Add(EventKey::Explicit(this), [&ended](const std::string& text) { ended.push_back(text); });

    input().Text("ignored");   // nothing focused yet
    input().Click(kCentre);
    input().Text("<b>Zoë</b>!");
    input().Key(UiKey::Backspace);
    // Submit ends the edit: onEndEdit gets the final text once and the field gives up the focus.
    input().Key(UiKey::Submit);
    harness.frames(1);
    EXPECT_EQ(field.text(), "<b>Z");   // five characters, then one taken back
    EXPECT_EQ(label.plainText(), "<b>Z");   // shown as typed, never as markup
    EXPECT_EQ(ended, std::vector<std::string>{"<b>Z"});
    EXPECT_FALSE(field.isFocused());
}

TEST_F(Events, PasteFillsOnlyTheFocusedFieldThroughItsFilterAndLimit)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Image& box = MakeImage("Input", canvas, {}, {300, 50});
    InputField& field = box.gameObject().AddComponent<InputField>();
    field.SetContentType(ContentType::Alphanumeric);
    field.SetCharacterLimit(6);
    // Holds characters the filter refuses and more text than the limit allows, so one paste tests
    // both.
    Clipboard::Of(engine()).SetText("ab-c 1234567");

    input().Key(UiKey::Paste);   // nothing focused yet
    harness.frames(1);
    EXPECT_EQ(field.text(), "");
    input().Click(kCentre);
    input().Text("Z");
    input().Key(UiKey::Paste);
    harness.frames(1);
    // The filter turns the clipboard text into "abc1234567". The typed "Z" already takes one of
    // the six places, so five more characters fit: "abc12".
    EXPECT_EQ(field.text(), "Zabc12");
}

TEST_F(Events, AThrowingHandlerIsReportedAndTheOthersStillRun)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Button", canvas);
    Button& button = image.gameObject().AddComponent<Button>();
    // On the same object as the button, so it hears the same click. Its line proves that the
    // exception did not stop the delivery to the other handlers.
    image.gameObject().AddComponent<Probe>();
    button.onClick.Add(EventKey::Explicit(this), [] { throw std::runtime_error("click handler failed"); });
    Click(kCentre);
    EXPECT_TRUE(engine().log().Contains("click handler failed"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Button click"), lines.end());
    // A second click gives a second line, so the exception has not disturbed the handling of later
    // input either.
    Click(kCentre);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Button click"), 2);
}

// Tab and the arrows walk the buttons the keyboard can reach in reading order, round the ends; Return presses the
// selected one. Buttons that opt out, are inactive, not interactable or under a group that takes no input are
// passed over.
TEST_F(Events, TheKeyboardWalksTheReachableButtonsInReadingOrderAndReturnPressesTheSelectedOne)
{
    GameObject& canvas = MakeCanvas("Canvas");
    std::vector<std::string> pressed;
    const auto button = [&](const std::string& name, Vector2 at, GameObject& parent) -> Button& {
        Button& made = MakeImage(name, parent, at).gameObject().AddComponent<Button>();
        // The name is captured by value, because the callback runs long after this helper has
        // returned. The list is captured by reference and has to be there whenever a button is
        // pressed.
        made.onClick.Add(EventKey::Explicit(&made), [&pressed, name] { pressed.push_back(name); });
        return made;
    };
    // Created in an order that differs from the reading order, so a walk by creation order would
    // fail. A larger y is higher on the screen: the top row comes first, left to right, then the
    // bottom.
    button("Bottom", {0, -200}, canvas);
    button("TopRight", {200, 200}, canvas);
    button("TopLeft", {-200, 200}, canvas);
    button("OptedOut", {0, 0}, canvas).navigation = NavigationMode::None;
    button("Inactive", {0, 100}, canvas).gameObject().SetActive(false);
    button("Disabled", {0, -100}, canvas).SetInteractable(false);
    GameObject& blocked = MakeRect("Blocked", canvas).gameObject();
    // The group is set to let pointers through and is otherwise left alone. The button under it is
    // itself active and interactable, so the group is the reason it is passed over.
    blocked.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    button("UnderBlockedGroup", {0, 0}, blocked);

    // Gives an empty name when nothing is selected, so a step that selects nothing shows up in the
    // comparison and does not crash the test.
    const auto selectedName = [&] {
        const GameObject* object = ui->events().currentSelectedGameObject();
        return object ? object->name() : std::string();
    };
    std::vector<std::string> walked;
    // Four steps over three reachable buttons: the fourth has to come round to TopLeft again.
    for (int i = 0; i < 4; ++i) {
        input().Key(UiKey::Next);
        harness.frames(1);
        walked.push_back(selectedName());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"TopLeft", "TopRight", "Bottom", "TopLeft"}));
    // From TopLeft, the first in the order, one step back leads to the last.
    input().Key(UiKey::Previous);
    harness.frames(1);
    EXPECT_EQ(selectedName(), "Bottom") << "back round the start";
    input().Key(UiKey::Submit);
    harness.frames(1);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Bottom"}));
}
