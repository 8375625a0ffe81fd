/*
 * Plays a scripted gamepad and checks the connection state, the menu cursor, garage scrolling and
 * the buttons that reach the car. The manager counts a pad as connected only after it has been
 * used and a presence check has run, which is why the tests go through Connect before they expect
 * anything of it. A connection starts the menu cursor, and losing the pad stops it. The static
 * isInHud flag marks the driving HUD as shown: without it the pad's buttons do not reach the car,
 * and with it the menu cursor stays off.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "actionphase/hud/UIHUD.h"
#include "frontend/garage/UIGarageScroll.h"
#include "platform/input.h"
#include "vehicle/input/IngamePadController.h"
#include "vehicle/input/InputControllerManager.h"
#include "vehicle/input/MenuPadController.h"
#include "vehicle/input/ZAV_CarInput.h"

// A scripted gamepad, the input-controller manager and a menu cursor, as on the persistent managers object
// and a menu canvas.
class GamepadPads : public ::testing::Test {
protected:
    static constexpr int kPad = 7;

    GameHarness game;
    // Members are initialised in order, so the scripted device is in place before the manager
    // below wakes.
    Input& input = Input::Install(game.engine(), MakeScriptedInputBackend());
    ScriptedInputBackend& device = static_cast<ScriptedInputBackend&>(input.backend());
    InputControllerManager& manager = game->CreateGameObject("Managers").AddComponent<InputControllerManager>();
    GameObject& cursorImage = game->CreateGameObject("Cursor");
    MenuPadController* cursor = nullptr;

    GamepadPads()
    {
        cursor = &game->CreateGameObject("MenuCanvas").AddComponent<MenuPadController>();
        cursor->cursorRender = &cursorImage;
        // Hidden at first, so that seeing it active later proves the cursor was started.
        cursorImage.SetActive(false);
        // Plugged in but not used, which is not yet a connection for the manager.
        device.ConnectGamepad(kPad);
        game.frames(1);
    }
    void Press(GamepadButton button)
    {
        // Press and release each get a frame of their own, so the game sees both edges and the
        // next press counts as a new one.
        device.SetGamepadButton(kPad, button, true);
        game.frames(1);
        device.SetGamepadButton(kPad, button, false);
        game.frames(1);
    }
    // Uses the pad and waits for the presence check to take it as connected.
    void Connect()
    {
        Press(GamepadButton::South);
        // The check runs at intervals, so waiting one whole interval is enough to meet it after
        // the button was used.
        game.seconds(InputControllerManager::kPresenceCheckSeconds);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(manager.gamepadConnected);
    }
};

TEST_F(GamepadPads, CountsOnlyOnceUsedAndGoesAfter30IdleSecondsOrWhenUnplugged)
{
    int connections = 0, disconnections = 0;
    manager.OnGamepadConnected.Add(EventKey::Explicit(this, 1), [&] { ++connections; });
    manager.OnGamepadDisconnected.Add(EventKey::Explicit(this, 2), [&] { ++disconnections; });
    // Time alone must not connect the pad, however many presence checks go by.
    game.seconds(12.0);
    EXPECT_FALSE(manager.gamepadConnected) << "plugged in but never touched";

    Connect();
    EXPECT_TRUE(cursor->isStarted());
    EXPECT_TRUE(cursorImage.activeSelf());
    device.SetGamepadAxis(kPad, GamepadAxis::LeftStickY, 0.5f);   // the idle time starts when the stick rests
    game.frames(1);
    device.SetGamepadAxis(kPad, GamepadAxis::LeftStickY, 0.0f);
    // Pulled as the stick comes to rest and held from there on, to show that it does not restart
    // the idle time.
    device.SetGamepadAxis(kPad, GamepadAxis::LeftTrigger, 1.0f);
    game.seconds(29.5);
    EXPECT_TRUE(manager.gamepadConnected);
    double heldSeconds = 29.5;
    // Goes frame by frame from 29.5 s to find the moment of disconnection to within 0.05 s. The
    // bound of 31 s ends the loop if the pad never goes.
    while (manager.gamepadConnected && heldSeconds < 31.0) {
        game.frames(1);
        heldSeconds += EngineHarness::kFrameSeconds;
    }
    EXPECT_NEAR(heldSeconds, 30.0, 0.05) << "a held trigger is no use of the sticks";
    EXPECT_FALSE(cursor->isStarted());
    EXPECT_FALSE(cursorImage.activeSelf());
    // Still held on the next frame it would count as a fresh use and connect the pad again.
    device.SetGamepadAxis(kPad, GamepadAxis::LeftTrigger, 0.0f);
    game.seconds(10.0);
    EXPECT_FALSE(manager.gamepadConnected);

    Connect();
    device.SetGamepadAxis(kPad, GamepadAxis::LeftStickX, 0.3f);
    // Well beyond the 30 idle seconds.
    game.seconds(40.0);
    EXPECT_TRUE(manager.gamepadConnected) << "a stick in use keeps it";
    // The stick is still pushed, so idleness cannot explain the loss, and two frames are too short
    // for a timed wait.
    device.DisconnectGamepad(kPad);
    game.frames(2);
    EXPECT_FALSE(manager.gamepadConnected) << "a pad that disappears goes at once";
    // Two connections and two losses, one by idling and one by unplugging: each event fires once
    // per change.
    EXPECT_EQ(connections, 2);
    EXPECT_EQ(disconnections, 2);
}

TEST_F(GamepadPads, CursorMovesAtItsSpeedClicksWithSouthAndStaysOnTheScreen)
{
    Connect();
    EXPECT_EQ(input.virtualMousePosition(), (Vector2{960.0f, 540.0f})) << "starts at the screen centre";
    // The cursor covers 1000 pixels per second at full push, so in one second 0.25 moves it from
    // 960 to 1210 and -0.12 from 540 to 420.
    device.SetGamepadAxis(kPad, GamepadAxis::LeftStickX, 0.25f);
    device.SetGamepadAxis(kPad, GamepadAxis::LeftStickY, -0.12f);
    game.seconds(1.0);
    EXPECT_NEAR(input.virtualMousePosition().x, 1210.0f, 1.0f);
    EXPECT_NEAR(input.virtualMousePosition().y, 420.0f, 1.0f);

    device.SetGamepadButton(kPad, GamepadButton::South, true);
    game.frames(1);
    EXPECT_TRUE(input.GetMouseButton(0)) << "south is the cursor's left button";
    device.SetGamepadButton(kPad, GamepadButton::South, false);
    game.frames(1);
    EXPECT_FALSE(input.GetMouseButton(0));

    struct Case { float x, y; Vector2 corner; };
    const Case pushes[] = {{1.0f, 1.0f, {1920.0f, 1080.0f}}, {-1.0f, -1.0f, {0.0f, 0.0f}}};
    for (const Case& c : pushes) {
        device.SetGamepadAxis(kPad, GamepadAxis::LeftStickX, c.x);
        device.SetGamepadAxis(kPad, GamepadAxis::LeftStickY, c.y);
        // Crossing the whole width of 1920 pixels takes about 1.9 s, so the cursor spends the rest
        // pressed against the corner and must end exactly on it.
        game.seconds(3.0);
        EXPECT_EQ(input.virtualMousePosition(), c.corner);
    }
}

TEST_F(GamepadPads, HeldRightStickScrollsTheGarageOnceThenEvery300Milliseconds)
{
    UIGarageScroll& garage = game->CreateGameObject("Garage").AddComponent<UIGarageScroll>();
    garage.items.resize(20);   // cards without cars: a step only moves the selection
    // Garage scrolling by stick has to be switched on at the manager.
    manager.enableGarageScroll = true;
    Connect();
    device.SetGamepadAxis(kPad, GamepadAxis::RightStickX, 0.8f);
    // The first step comes at once, without waiting for the repeat time.
    game.frames(2);
    EXPECT_EQ(garage.currentElementIndex, 1);
    // About 0.28 s after the push, still short of the first repeat at 0.3 s.
    game.seconds(0.25);
    EXPECT_EQ(garage.currentElementIndex, 1);
    game.seconds(0.1);
    EXPECT_EQ(garage.currentElementIndex, 2);
    // Now nearly 1 s after the push: the repeats at 0.3, 0.6 and 0.9 s have added three steps to
    // the first, which selects 4.
    game.seconds(0.6);
    EXPECT_EQ(garage.currentElementIndex, 4);
    // The last repeat is only about 0.1 s old, yet after a frame at rest the opposite push steps
    // back at once.
    device.SetGamepadAxis(kPad, GamepadAxis::RightStickX, 0.0f);
    game.frames(1);
    device.SetGamepadAxis(kPad, GamepadAxis::RightStickX, -0.5f);
    game.frames(2);
    EXPECT_EQ(garage.currentElementIndex, 3) << "pushed the other way";
}

namespace {
// Counts nothing itself: it only gives the HUD a car, and the drift state is read from the HUD.
class DriftCounter : public ZAV_CarInput {};

// Which HUD actions reached the car.
class ActionLog : public ZAV_CarInput {
public:
    // In order of arrival, so the last entry belongs to the button just pressed.
    std::vector<std::string> calls;
    void RespawnBehaviour() override { calls.push_back("respawn"); }
    void RepairBehaviour() override { calls.push_back("repair"); }
    void ChangeCamera() override { calls.push_back("camera"); }
};
}   // namespace

TEST_F(GamepadPads, HudButtonsReachTheCarOncePerPressAndTheRightStickTurnsTheCameraTarget)
{
    auto& pad = game->CreateGameObject("Pad").AddComponent<IngamePadController>();
    auto& car = game->CreateGameObject("Car").AddComponent<ActionLog>();
    GameObject& target = game->CreateGameObject("CameraTarget");
    pad.carInput = &car;
    pad.cameraTarget = target;
    Connect();
    // Pressed while isInHud is not yet set, so it must be dropped; the count of three below would
    // show it otherwise.
    Press(GamepadButton::RightShoulder);
    IngamePadController::isInHud = true;
    struct Case { GamepadButton button; const char* call; };
    for (const Case& c : {Case{GamepadButton::RightShoulder, "respawn"}, Case{GamepadButton::East, "repair"},
                          Case{GamepadButton::LeftShoulder, "camera"}}) {
        device.SetGamepadButton(kPad, c.button, true);
        game.frames(3);   // held: one call
        device.SetGamepadButton(kPad, c.button, false);
        game.frames(1);
        // Stops the test before back() is called on an empty vector, which would be undefined.
        ASSERT_FALSE(car.calls.empty());
        EXPECT_EQ(car.calls.back(), c.call);
    }
    EXPECT_EQ(car.calls.size(), 3u) << "nothing reaches the car while no driving HUD is shown";

    device.SetGamepadAxis(kPad, GamepadAxis::RightStickX, 0.5f);
    device.SetGamepadAxis(kPad, GamepadAxis::RightStickY, -0.25f);
    game.frames(1);
    EXPECT_TRUE(IngamePadController::isCameraRotating);
    // The stick gives an angle in radians, doubled sideways: 0.5 becomes a turn of 1 radian, about
    // 57 degrees, and -0.25 a pitch of about -14 degrees.
    const Vector3 turned = Quaternion::Euler(-0.25f * Mathf::Rad2Deg, 0.5f * 2.0f * Mathf::Rad2Deg, 0.0f) * Vector3::forward();
    // Compares the directions the target faces, which avoids the two quaternions that stand for
    // one rotation.
    EXPECT_LT((target.transform().localRotation() * Vector3::forward() - turned).magnitude(), 1e-4f);
    device.SetGamepadAxis(kPad, GamepadAxis::RightStickX, 0.0f);
    device.SetGamepadAxis(kPad, GamepadAxis::RightStickY, 0.0f);
    game.frames(1);
    EXPECT_FALSE(IngamePadController::isCameraRotating);
}

TEST_F(GamepadPads, FirstWestPressAfterAPauseDoesNotToggleDrift)
{
    UIHUD& hud = game->CreateGameObject("UIHUD").AddComponent<UIHUD>();
    hud._carInput = &game->CreateGameObject("Car").AddComponent<DriftCounter>();
    auto& pad = game->CreateGameObject("Pad").AddComponent<IngamePadController>();
    IngamePadController::isInHud = true;
    Connect();
    // The test never assigns the HUD, so the pad must have found it by itself.
    ASSERT_EQ(pad.uihud.get(), &hud);
    // Later checks compare with this value, so the test does not depend on the drift setting a HUD
    // starts with.
    const bool driftAtStart = hud.driftActived;
    Press(GamepadButton::West);
    EXPECT_NE(hud.driftActived, driftAtStart) << "in normal time the press toggles drift";

    // A time scale close to zero plays the pause, and the frames let the pad notice it before
    // normal time returns.
    game.SetTimeScale(0.00001f);
    game.frames(3);
    game.SetTimeScale(1.0f);
    const bool driftAfterPause = hud.driftActived;
    Press(GamepadButton::West);
    EXPECT_EQ(hud.driftActived, driftAfterPause) << "the first press after the pause is swallowed";
    // Only one press is swallowed; the second toggles drift again.
    Press(GamepadButton::West);
    EXPECT_NE(hud.driftActived, driftAfterPause);
}

// The driving HUD tells the pads it is on screen from its post-show until its pre-hide or its disabling, and
// stops the menu cursor when it shows.
TEST_F(GamepadPads, DrivingHudMarksItselfShownAndStopsTheMenuCursor)
{
    UIHUD& hud = game->CreateGameObject("UIHUD").AddComponent<UIHUD>();
    Connect();
    ASSERT_TRUE(cursor->isStarted());
    // Called directly, without a frame afterwards, so the flag and the cursor must change within
    // the call.
    hud.PostShow(nullptr);
    EXPECT_TRUE(IngamePadController::isInHud);
    EXPECT_FALSE(cursor->isStarted());
    cursor->Init();
    EXPECT_FALSE(cursor->isStarted()) << "no menu cursor over the driving HUD";
    hud.PreHide(nullptr);
    EXPECT_FALSE(IngamePadController::isInHud);
    // Shown again so that switching the object off is tested as a way out of its own, without a
    // pre-hide.
    hud.PostShow(nullptr);
    hud.gameObject().SetActive(false);
    EXPECT_FALSE(IngamePadController::isInHud);
}
