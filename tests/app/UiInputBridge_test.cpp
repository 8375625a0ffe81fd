/*
 * Checks how scripted mouse, touch, key and text input comes out as the list of inputs the UI
 * takes. Each test sets up raw input on the scripted backend, and a step then runs one engine
 * frame, feeds the bridge and takes what the source holds. The order and number of the inputs are
 * checked as well as their contents, since the UI receives them as a sequence.
 */
#include <gtest/gtest.h>

#include <optional>

#include "EngineHarness.h"
#include "UiInputBridge.h"

namespace {

// The bridge is built on the harness's input and on the source, so it is declared last and
// destroyed first. The script pointer owns nothing.
struct Bridge {
    EngineHarness harness;
    ScriptedInputBackend* script = nullptr;
    UiInputSource source;
    std::unique_ptr<UiInputBridge> bridge;

    Bridge()
    {
        auto backend = MakeScriptedInputBackend();
        // The pointer is kept before the move below hands the backend over, as the local one is
        // empty afterwards.
        script = backend.get();
        Input& input = Input::Install(harness.engine(), std::move(backend));
        bridge = std::make_unique<UiInputBridge>(input, source);
    }
    std::vector<UiInputSource::Input> Step()
    {
        // The frame comes before Feed, so that what was scripted since the last step has reached
        // Input when the bridge reads it.
        harness.frames(1);
        bridge->Feed();
        auto taken = source.Take();
        return {taken.begin(), taken.end()};
    }
};

using Kind = UiInputSource::Kind;

}  // namespace

TEST(UiInputBridge, MouseMovesAndButtonsBecomePointerEvents)
{
    Bridge b;
    b.script->MoveMouse({10, 20});
    b.script->PressMouseButton(0);
    auto inputs = b.Step();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].kind, Kind::Move);
    EXPECT_EQ(inputs[0].pointerId, PointerState::kMousePointerId);
    EXPECT_EQ(inputs[1].kind, Kind::Down);
    EXPECT_EQ(inputs[1].position, Vector2(10, 20));

    EXPECT_TRUE(b.Step().empty());   // nothing changed: nothing sent

    b.script->ReleaseMouseButton(0);
    b.script->PressMouseButton(1);
    b.script->Scroll({0, -1});
    inputs = b.Step();
    // The mouse has stayed at (10, 20), so no Move precedes the release, the press and the scroll.
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].kind, Kind::Up);
    EXPECT_EQ(inputs[1].kind, Kind::Down);
    EXPECT_EQ(inputs[1].button, PointerButton::Right);
    EXPECT_EQ(inputs[2].kind, Kind::Scroll);
    EXPECT_EQ(inputs[2].scrollDelta, Vector2(0, -1));
}

TEST(UiInputBridge, EachTouchIsAPointerAndKeysBecomeUiKeys)
{
    Bridge b;
    b.script->TouchDown(0, {5, 5});
    b.script->TouchDown(1, {50, 50});
    auto inputs = b.Step();
    // Two inputs for each finger: finger 0 fills indexes 0 and 1, finger 1 ends at index 3.
    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_EQ(inputs[1].kind, Kind::Down);
    EXPECT_EQ(inputs[1].pointerId, 0);
    EXPECT_EQ(inputs[3].pointerId, 1);

    b.script->TouchMove(1, {60, 50});
    b.script->TouchUp(0, {5, 5});
    b.script->PressKey(KeyCode::Escape);
    b.script->TypeText("ab");
    inputs = b.Step();
    // The order is not that of the script calls: touches come first, by finger, then text, then
    // keys.
    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_EQ(inputs[0].kind, Kind::Up);
    EXPECT_EQ(inputs[0].pointerId, 0);
    EXPECT_EQ(inputs[1].kind, Kind::Move);
    EXPECT_EQ(inputs[1].position, Vector2(60, 50));
    EXPECT_EQ(inputs[2].kind, Kind::Text);
    EXPECT_EQ(inputs[2].text, "ab");
    EXPECT_EQ(inputs[3].kind, Kind::Key);
    EXPECT_EQ(inputs[3].key, UiKey::Back);

    b.script->TouchDown(0, {5, 5});   // the same finger again is a new pointer: it moves there first
    inputs = b.Step();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].kind, Kind::Move);
    EXPECT_EQ(inputs[1].kind, Kind::Down);
}

TEST(UiInputBridge, TabShiftTabAndTheArrowsMoveTheMenuSelection)
{
    struct Case { KeyCode key; bool shift; UiKey sent; };
    const Case cases[] = {{KeyCode::Tab, false, UiKey::Next},       {KeyCode::Tab, true, UiKey::Previous},
                          {KeyCode::DownArrow, false, UiKey::Next}, {KeyCode::RightArrow, false, UiKey::Next},
                          {KeyCode::UpArrow, false, UiKey::Previous}, {KeyCode::LeftArrow, false, UiKey::Previous}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KeyName(c.key)) + (c.shift ? " with shift" : ""));
        // A fresh bridge for each case, so that no key stays held from the one before.
        Bridge b;
        if (c.shift) b.script->PressKey(KeyCode::LeftShift);
        b.script->PressKey(c.key);
        std::vector<UiKey> keys;
        for (const UiInputSource::Input& input : b.Step()) {
            if (input.kind == Kind::Key) keys.push_back(input.key);
        }
        // Comparing the whole list also shows that Shift itself sends no UI key.
        EXPECT_EQ(keys, std::vector<UiKey>{c.sent});
    }
}

TEST(UiInputBridge, ControlVIsAPasteAndVAloneIsNot)
{
    struct Case { std::optional<KeyCode> control; std::vector<UiKey> sent; };
    for (const Case& c : {Case{KeyCode::LeftControl, {UiKey::Paste}}, Case{KeyCode::RightControl, {UiKey::Paste}},
                          Case{std::nullopt, {}}}) {
        SCOPED_TRACE(c.control ? KeyName(*c.control) : "no control");
        Bridge b;
        if (c.control) b.script->PressKey(*c.control);
        b.script->PressKey(KeyCode::V);
        std::vector<UiKey> keys;
        for (const UiInputSource::Input& input : b.Step()) {
            if (input.kind == Kind::Key) keys.push_back(input.key);
        }
        EXPECT_EQ(keys, c.sent);
    }
}
