/*
 * Drives the input system through scripted device events and checks what a game reads from it. A
 * test queues events on the script, then runs frames on the harness; the frame step turns the
 * queue into held states, edges, axes, touches, pointers and gamepads, so reads belong after a
 * frame. The virtual mouse is the exception, as its writes and its removal show at once. Edges and
 * scroll live for one frame, which makes the number and the length of the frames part of most
 * expectations. InputFixture supplies the engine, the script and the input for nearly all tests;
 * one installs a silent backend of its own instead.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"

namespace {

// One frame's answers for a key. The order of the fields matters, since tests write them as bare
// triples: {true, true, false} is a key that went down in this frame and is still held.
struct Keys {
    bool held, down, up;
};

Keys Read(const Input& input, KeyCode key)
{
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

// Compares field by field, so a failure says which of the three answers was wrong.
void ExpectKeys(const Keys& actual, const Keys& expected)
{
    EXPECT_EQ(actual.held, expected.held);
    EXPECT_EQ(actual.down, expected.down);
    EXPECT_EQ(actual.up, expected.up);
}

}  // namespace

TEST(InputKeys, EdgesLastOneFrameAndAQuickTapStillCounts)
{
    InputFixture f;
    f.script->PressKey(KeyCode::W);
    f.harness.frames(1);
    // In the frame of the press the key is both held and down; one frame later the edge is gone
    // and held remains.
    ExpectKeys(Read(*f.input, KeyCode::W), {true, true, false});
    f.harness.frames(1);
    ExpectKeys(Read(*f.input, KeyCode::W), {true, false, false});
    f.script->PressKey(KeyCode::W);   // a second down while held is no new press
    f.harness.frames(1);
    ExpectKeys(Read(*f.input, KeyCode::W), {true, false, false});
    f.script->ReleaseKey(KeyCode::W);
    f.harness.frames(1);
    ExpectKeys(Read(*f.input, KeyCode::W), {false, false, true});
    f.harness.frames(1);
    ExpectKeys(Read(*f.input, KeyCode::W), {false, false, false});

    // Down and up between two frames: both edges are seen, the key is not held.
    f.script->PressKey(KeyCode::Space);
    f.script->ReleaseKey(KeyCode::Space);
    f.harness.frames(1);
    ExpectKeys(Read(*f.input, KeyCode::Space), {false, true, true});
    // The tap counts for the "down" question although the key is already up again, so anyKey() is
    // false in the very same frame.
    EXPECT_TRUE(f.input->anyKeyDown());
    EXPECT_FALSE(f.input->anyKey());
}

TEST(InputKeys, NamesReachTheSameKeys)
{
    InputFixture f;
    f.script->PressKey(KeyCode::UpArrow);
    f.script->PressKey(KeyCode::Alpha3);
    f.script->PressKey(KeyCode::Escape);
    f.harness.frames(1);
    // Several spellings lead to one key: a short name, the enumerator's name and a lower-case
    // form, and the digit 3 stands for Alpha3.
    for (const char* name : {"Up", "up", "UpArrow", "3", "Alpha3", "Escape"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(f.input->GetKey(name));
        EXPECT_TRUE(f.input->GetKeyDown(name));
    }
    EXPECT_FALSE(f.input->GetKey("W"));
    // An unknown name reads as not held instead of raising an error.
    EXPECT_FALSE(f.input->GetKey("NoSuchKey"));
    EXPECT_FALSE(KeyFromName("").has_value());
    // A round trip over the key codes from 1 to kKeyCodeCount - 1, leaving out 0. A new key
    // without a name, or with a name another key already has, fails here.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
}

TEST(InputMouse, ButtonsPositionAndScroll)
{
    InputFixture f;
    f.script->MoveMouse({100, 50});
    f.script->PressMouseButton(0);
    f.script->Scroll({0, 1});
    f.script->Scroll({0, 1});
    f.harness.frames(1);
    EXPECT_EQ(Vector2(f.input->mousePosition()), Vector2(100, 50));
    EXPECT_TRUE(f.input->GetMouseButtonDown(0));
    // Mouse buttons can also be read as key codes: button 0 is Mouse0.
    EXPECT_TRUE(f.input->GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(f.input->GetMouseButton(1));
    // The two scroll steps of one frame add up, (0, 1) twice giving (0, 2); with no new steps the
    // next frame reads zero.
    EXPECT_EQ(f.input->mouseScrollDelta(), Vector2(0, 2));
    EXPECT_EQ(f.input->touchCount(), 0);   // a mouse is no touch

    f.harness.frames(1);
    EXPECT_EQ(f.input->mouseScrollDelta(), Vector2(0, 0));
    EXPECT_TRUE(f.input->GetMouseButton(0));
    EXPECT_FALSE(f.input->GetMouseButtonDown(0));
    // A button number beyond the usual ones just reads as not pressed.
    EXPECT_FALSE(f.input->GetMouseButton(7));
}

TEST(InputAxes, KeysRampAtThreePerSecondAndSnapThroughZero)
{
    InputFixture f;
    const float frame = 0.1f;
    f.script->PressKey(KeyCode::D);
    f.harness.frames(1, frame);
    // Three per second over a frame of 0.1 s moves the axis by 0.3, while the raw value jumps to 1
    // at once.
    EXPECT_NEAR(f.input->GetAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(f.input->GetAxisRaw("Horizontal"), 1.0f);
    f.harness.frames(4, frame);
    // Four more frames would bring 0.3 to 1.5, so this shows the stop at 1.
    EXPECT_EQ(f.input->GetAxis("Horizontal"), 1.0f);   // clamped at the target

    f.script->ReleaseKey(KeyCode::D);
    f.harness.frames(1, frame);
    // After the release the value falls at the same rate it rose: 1 - 0.3 = 0.7.
    EXPECT_NEAR(f.input->GetAxis("Horizontal"), 0.7f, 1e-5f);

    // Reversed: straight through 0 to -0.3 in one frame.
    f.script->PressKey(KeyCode::LeftArrow);
    f.harness.frames(1, frame);
    // Without the snap the value would be 0.7 - 0.3 = 0.4; it is first set to 0 and then moves by
    // 0.3 towards the left.
    EXPECT_NEAR(f.input->GetAxis("Horizontal"), -0.3f, 1e-5f);

    // Both directions held cancel out and fall back towards 0.
    f.script->PressKey(KeyCode::RightArrow);
    f.harness.frames(1, frame);
    // D is up, but both arrows are held, so the target is 0 and -0.3 climbs back by 0.3.
    EXPECT_NEAR(f.input->GetAxis("Horizontal"), 0.0f, 1e-5f);
    EXPECT_EQ(f.input->GetAxisRaw("Horizontal"), 0.0f);

    f.script->PressKey(KeyCode::W);
    f.harness.frames(1, frame);
    // Each axis keeps its own value: W ramps Vertical from 0 while the two arrows are still held
    // on Horizontal.
    EXPECT_NEAR(f.input->GetAxis("Vertical"), 0.3f, 1e-5f);
    f.script->PressKey(KeyCode::Space);
    f.harness.frames(1, frame);
    EXPECT_NEAR(f.input->GetAxis("Jump"), 0.3f, 1e-5f);
    EXPECT_EQ(f.input->GetAxis("NoSuchAxis"), 0.0f);
}

TEST(InputAxes, TheStickReadsThroughAndTheLargerSourceWins)
{
    InputFixture f;
    f.script->ConnectGamepad(4);
    f.script->SetGamepadAxis(4, GamepadAxis::LeftStickX, -0.6f);
    f.script->SetGamepadAxis(4, GamepadAxis::LeftStickY, 0.25f);
    f.harness.frames(1);
    // The stick is not ramped: -0.6 is there in full after a single frame, on the smoothed axis
    // and the raw one alike.
    EXPECT_FLOAT_EQ(f.input->GetAxis("Horizontal"), -0.6f);
    EXPECT_FLOAT_EQ(f.input->GetAxisRaw("Horizontal"), -0.6f);
    EXPECT_FLOAT_EQ(f.input->GetAxis("Vertical"), 0.25f);

    f.script->PressKey(KeyCode::D);
    f.harness.frames(1, 0.1f);
    EXPECT_FLOAT_EQ(f.input->GetAxis("Horizontal"), -0.6f);   // keys at 0.3: the stick is further out
    EXPECT_EQ(f.input->GetAxisRaw("Horizontal"), 1.0f);        // raw: keys first
    f.harness.frames(2, 0.1f);
    // The key has gone from 0.3 to 0.9 in two more frames and now lies further from zero than the
    // stick's -0.6. Distance from zero decides, not the signed value.
    EXPECT_NEAR(f.input->GetAxis("Horizontal"), 0.9f, 1e-5f);
}

TEST(InputTouch, PhasesFollowTheFingerAndEndedTouchesLeaveNextFrame)
{
    InputFixture f;
    f.script->TouchDown(0, {10, 10});
    f.script->TouchMove(0, {12, 10});   // moved in the frame it began: still Began
    f.script->TouchDown(1, {300, 200});
    f.harness.frames(1);
    ASSERT_EQ(f.input->touchCount(), 2);
    EXPECT_EQ(f.input->GetTouch(0).phase, TouchPhase::Began);
    // Although the phase stays Began, the position is already the one moved to within the frame.
    EXPECT_EQ(f.input->GetTouch(0).position, Vector2(12, 10));
    EXPECT_EQ(f.input->GetTouch(1).fingerId, 1);
    // A new touch counts as a press for anyKeyDown, even though no key or button was used.
    EXPECT_TRUE(f.input->anyKeyDown());

    f.script->TouchMove(0, {20, 15});
    f.harness.frames(1);
    EXPECT_EQ(f.input->GetTouch(0).phase, TouchPhase::Moved);
    // The delta is taken from the last frame's position: (20, 15) - (12, 10) = (8, 5). Finger 1
    // sent nothing and so is Stationary.
    EXPECT_EQ(f.input->GetTouch(0).deltaPosition, Vector2(8, 5));
    EXPECT_EQ(f.input->GetTouch(1).phase, TouchPhase::Stationary);

    f.script->TouchUp(0, {20, 15});
    f.script->TouchCancel(1);
    f.harness.frames(1);
    // Touches that ended or were cancelled stay in the list for this one frame, so that a game can
    // see how they finished.
    ASSERT_EQ(f.input->touchCount(), 2);
    EXPECT_EQ(f.input->GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.input->GetTouch(1).phase, TouchPhase::Canceled);
    f.script->TouchMove(0, {50, 50});   // a finger that is up does not move
    f.harness.frames(1);
    // The late move must neither revive finger 0 nor keep its ended touch for another frame.
    EXPECT_EQ(f.input->touchCount(), 0);
}

TEST(InputPointers, TouchesWhenFingersAreDownElseTheMouse)
{
    InputFixture f;
    f.script->MoveMouse({5, 6});
    f.script->PressMouseButton(0);
    f.harness.frames(1);
    std::vector<PointerState> pointers = f.input->pointers();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].id, PointerState::kMousePointerId);
    EXPECT_TRUE(pointers[0].wasPressedThisFrame);
    EXPECT_EQ(pointers[0].position, Vector2(5, 6));

    f.script->TouchDown(3, {40, 40});
    f.harness.frames(1);
    pointers = f.input->pointers();
    // The mouse button is still held, yet the finger replaces the mouse in the list instead of
    // joining it.
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].id, 3);
    EXPECT_TRUE(pointers[0].isPressed);

    f.script->TouchUp(3, {40, 40});
    f.harness.frames(1);
    pointers = f.input->pointers();
    ASSERT_EQ(pointers.size(), 1u);
    // The lifted finger is still the one pointer in this frame: the mouse button was never
    // released, so the release can only be the finger's.
    EXPECT_TRUE(pointers[0].wasReleasedThisFrame);
    EXPECT_FALSE(pointers[0].isPressed);
}

// A window showing a smaller screen scaled up reports positions in its own pixels; the game reads screen pixels.
TEST(InputPointers, DevicePositionsAreScaledToScreenPixels)
{
    InputFixture f;
    // Each coordinate has its own factor: the mouse at (200, 100) reads (200 * 0.5, 100 * 0.25) =
    // (100, 25).
    f.input->SetPointerScale({0.5f, 0.25f});
    f.script->MoveMouse({200, 100});
    f.script->TouchDown(0, {40, 20});
    f.harness.frames(1);
    EXPECT_EQ(Vector2(f.input->mousePosition()), Vector2(100, 25));
    EXPECT_EQ(f.input->GetTouch(0).position, Vector2(20, 5));
    f.script->TouchMove(0, {80, 40});
    f.harness.frames(1);
    // Deltas are in screen pixels too: the finger goes from (20, 5) to (40, 10), a step of (20,
    // 5), where the device moved (40, 20).
    EXPECT_EQ(f.input->GetTouch(0).deltaPosition, Vector2(20, 5));
}

TEST(InputPointers, TheVirtualMouseClicksWithinTheFrameItIsWritten)
{
    InputFixture f;
    f.input->WriteVirtualMouse({1, 1}, {}, true);   // not added: ignored
    EXPECT_FALSE(f.input->GetMouseButton(0));
    f.input->AddVirtualMouse();
    EXPECT_TRUE(f.input->hasVirtualMouse());
    f.harness.frames(1);
    f.input->WriteVirtualMouse({960, 540}, {3, 0}, true);
    // Read with no frame run since the write: position and press edge must be visible straight
    // away.
    EXPECT_EQ(Vector2(f.input->mousePosition()), Vector2(960, 540));
    EXPECT_TRUE(f.input->GetMouseButtonDown(0));
    // The delta is the one passed in, not worked out from the change of position.
    EXPECT_EQ(f.input->pointers()[0].delta, Vector2(3, 0));
    f.harness.frames(1);
    EXPECT_TRUE(f.input->GetMouseButton(0));
    // Removing the virtual mouse while its button is down releases it at once, with an up edge, so
    // the button does not stay stuck.
    f.input->RemoveVirtualMouse();
    EXPECT_FALSE(f.input->GetMouseButton(0));
    EXPECT_TRUE(f.input->GetMouseButtonUp(0));
}

TEST(InputGamepads, ButtonsEdgesTriggersAndTheCurrentPad)
{
    InputFixture f;
    std::vector<int> added, removed;
    f.input->gamepadAdded.Add(EventKey::Explicit(&added), [&](int id) { added.push_back(id); });
    f.input->gamepadRemoved.Add(EventKey::Explicit(&removed), [&](int id) { removed.push_back(id); });
    EXPECT_EQ(f.input->currentGamepad(), nullptr);

    f.script->ConnectGamepad(1, "Pad One");
    f.script->ConnectGamepad(2);
    f.harness.frames(1);
    EXPECT_EQ(added, (std::vector<int>{1, 2}));
    ASSERT_NE(f.input->currentGamepad(), nullptr);
    // The current pad is the one used last, and before any use the one that arrived last.
    EXPECT_EQ(f.input->currentGamepad()->deviceId(), 2);   // connected last, none used yet
    EXPECT_FALSE(f.input->currentGamepad()->anyControlActuated());

    // Input on pad 1 must make it the current one although pad 2 connected later.
    f.script->SetGamepadButton(1, GamepadButton::South, true);
    f.script->SetGamepadAxis(1, GamepadAxis::RightTrigger, 0.6f);
    f.harness.frames(1);
    const Gamepad* pad = f.input->currentGamepad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->deviceId(), 1);   // used last
    EXPECT_EQ(pad->name(), "Pad One");
    EXPECT_TRUE(pad->button(GamepadButton::South).wasPressedThisFrame);
    EXPECT_FLOAT_EQ(pad->rightTrigger(), 0.6f);
    EXPECT_TRUE(pad->anyControlActuated());

    f.script->SetGamepadButton(1, GamepadButton::South, false);
    f.script->SetGamepadButton(1, GamepadButton::DpadLeft, true);
    f.harness.frames(1);
    // The pointer taken in the earlier frame is read again here, so the pad object has to stay in
    // place and be updated from frame to frame while it is connected.
    EXPECT_TRUE(pad->button(GamepadButton::South).wasReleasedThisFrame);
    EXPECT_FALSE(pad->button(GamepadButton::South).isPressed);
    EXPECT_TRUE(pad->button(GamepadButton::DpadLeft).isPressed);

    f.script->DisconnectGamepad(1);
    f.harness.frames(1);
    EXPECT_EQ(removed, (std::vector<int>{1}));
    // With pad 1 gone, the current pad falls back to the one that remains. `pad` is no longer read
    // from here on.
    ASSERT_NE(f.input->currentGamepad(), nullptr);
    EXPECT_EQ(f.input->currentGamepad()->deviceId(), 2);
    f.script->DisconnectGamepad(2);
    f.script->DisconnectGamepad(2);   // twice: the second is nothing
    f.harness.frames(1);
    EXPECT_EQ(f.input->currentGamepad(), nullptr);
    EXPECT_EQ(removed.size(), 2u);

    // A pad that reports without its arrival having been seen is present.
    f.script->SetGamepadButton(9, GamepadButton::Start, true);
    f.harness.frames(1);
    ASSERT_NE(f.input->currentGamepad(), nullptr);
    EXPECT_EQ(f.input->currentGamepad()->deviceId(), 9);
    // The arrival event is raised for such a pad as well, so listeners learn of it just as if it
    // had been connected first.
    EXPECT_EQ(added.back(), 9);
}

TEST(InputDevices, AccelerometerIsZeroUntilScripted)
{
    InputFixture f;
    f.harness.frames(1);
    EXPECT_EQ(f.input->acceleration(), Vector3(0, 0, 0));
    f.script->SetAcceleration({0.5f, 0, -1});
    f.harness.frames(1);
    EXPECT_EQ(f.input->acceleration(), Vector3(0.5f, 0, -1));
    // The engine hands back the very object that Install returned.
    EXPECT_EQ(Input::Of(f.harness.engine()), f.input);
}

TEST(InputFrames, InjectedEventsFollowTheDevicesOwn)
{
    // Reports no events of its own, so whatever the frame sees must have come from Inject.
    struct Silent final : InputBackend {
        void Collect(std::vector<InputEvent>&) override {}
    };
    EngineHarness harness;
    Input& input = Input::Install(harness.engine(), std::make_unique<Silent>());
    InputEvent down{InputEventKind::KeyDown};
    down.key = KeyCode::R;
    // Only queued here: the press shows once the frame has run.
    input.Inject(down);
    harness.frames(1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::R));
    harness.frames(1);
    EXPECT_TRUE(input.GetKey(KeyCode::R));   // applied once, not again
    EXPECT_FALSE(input.GetKeyDown(KeyCode::R));
}

TEST(InputFrames, NothingMovesWhileTheApplicationIsPaused)
{
    InputFixture f;
    f.script->PressKey(KeyCode::D);
    f.harness.pause();
    // Frames asked for during the pause do not take the queued press, but they do not lose it
    // either: it arrives with its edge in the first frame after resume.
    f.harness.frames(3);
    EXPECT_FALSE(f.input->GetKey(KeyCode::D));   // the input step waits for the next real frame
    f.harness.resume();
    f.harness.frames(1);
    EXPECT_TRUE(f.input->GetKeyDown(KeyCode::D));
}
