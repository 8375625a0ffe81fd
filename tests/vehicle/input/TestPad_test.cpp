/*
 * Follows driver input from touches and keys to the vehicle controllers. The pedal test calls the
 * mapping directly at chosen speeds. The others script touches or key presses, run frames, and
 * read the pad's smoothed values, the inputs handed to a vehicle's bridge, or the label text. In
 * the fixture, Build has to run before a test uses the pad, the cars or the label, since those
 * pointers are null and the lists empty until then.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "actionphase/driving/CarInputManager.h"
#include "frame/RemoteConfig.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "vehicle/input/InGameButton.h"
#include "vehicle/input/InGameButtonRaycaster.h"
#include "vehicle/input/ZAV_SimpleDashboard.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/physics/VehicleManager.h"

using Tarmic::VehicleController;

TEST(CarInputManagerPedals, MapOntoTheControllerByForwardSpeed)
{
    // gas and brake are pedal positions from 0 to 1; throttle and brakeOut are what the controller
    // should receive.
    struct Case { float speed, gas, brake; float throttle, brakeOut; const char* what; };
    // The same pedal changes meaning with m_speed. At 0 a brake of 0.6 becomes a throttle of -0.6
    // with no braking, while at -2 a gas of 0.8 becomes a brake of 0.8. The row at -0.05 shows a
    // small tolerance below zero in which gas still drives, and the row with a brake of exactly
    // 0.1 shows that the threshold itself is not enough.
    const Case cases[] = {
        {5.0f, 0.7f, 0.4f, 0.7f, 0.4f, "moving forward: gas drives, brake brakes"},
        {0.0f, 0.0f, 0.6f, -0.6f, 0.0f, "standing: a brake past 0.1 reverses"},
        {0.0f, 0.0f, 0.1f, 0.0f, 0.0f, "standing: a brake of 0.1 does nothing"},
        {-2.0f, 0.8f, 0.0f, 0.0f, 0.8f, "rolling backwards: gas brakes"},
        {-0.05f, 0.8f, 0.0f, 0.8f, 0.0f, "barely rolling back: gas drives"},
        {0.0f, 0.05f, 0.0f, 0.0f, 0.0f, "gas under the threshold"},
    };
    GameHarness game;
    GameObject& car = game->CreateGameObject("Car");
    auto& vc = car.AddComponent<VehicleController>();
    auto& bridge = car.AddComponent<CarInputManager>();
    game.frames(1);
    // One controller and bridge serve all rows, so each row sets the speed and both pedals; a
    // value left from the row before would show up as a wrong output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vc.m_speed = c.speed;
        bridge.ThrottleInput(c.gas);
        // BrakeInput expects the pedal as a negative number, hence the sign: a brake of 0.6 goes
        // in as -0.6.
        bridge.BrakeInput(-c.brake);
        bridge.ApplyInput();
        EXPECT_FLOAT_EQ(vc.throttleInput, c.throttle);
        EXPECT_FLOAT_EQ(vc.brakeInput, c.brakeOut);
    }
    bridge.BrakeInput(0.5f);
    EXPECT_EQ(bridge.reverseInput, 0.0f) << "a positive brake value releases the brake";
    // Values beyond the range are clamped, so -3 counts as a fully pressed pedal.
    bridge.BrakeInput(-3.0f);
    EXPECT_EQ(bridge.reverseInput, 1.0f);
}

// The test scene's pad: two vehicles under a vehicle manager and a canvas of buttons, each button a 200 px
// square; the tests touch the screen where a button sits.
class TestPad : public ::testing::Test {
protected:
    GameHarness game;
    // The order of these members matters: the UI and the input are installed on the engine that
    // game has just built, and device is the input's own backend seen as the scripted type it was
    // created with.
    UiSystem& ui = InstallHeadlessUi(game.engine());
    Input& input = Input::Install(game.engine(), MakeScriptedInputBackend());
    ScriptedInputBackend& device = static_cast<ScriptedInputBackend&>(input.backend());
    Tarmic::VehicleManager* manager = nullptr;
    // Index i in cars and in bridges belongs to the same vehicle.
    std::vector<VehicleController*> cars;
    std::vector<CarInputManager*> bridges;
    InGameButtonRaycaster* pad = nullptr;
    ZAV_SimpleDashboard* label = nullptr;
    Text* labelText = nullptr;

    // Screen points in pixels at the button centres. With 100 px to each side, gas covers x 1260
    // to 1460 and brake 1560 to 1760, so one touch can't hit both.
    static constexpr Vector2 kLeft{760.0f, 540.0f};
    static constexpr Vector2 kGas{1360.0f, 540.0f};
    static constexpr Vector2 kBrake{1660.0f, 540.0f};

    // Creates two vehicles and the button canvas. Without a manager the vehicles and their bridges
    // still exist, so a test can check that nothing reaches them.
    void Build(bool withManager)
    {
        GameObject& vehicles = game->CreateGameObject("Vehicles");
        // Inactive until the manager's list is complete, so that activation doesn't meet a
        // half-filled list.
        vehicles.SetActive(false);
        if (withManager) manager = &vehicles.AddComponent<Tarmic::VehicleManager>();
        for (int i = 0; i < 2; ++i) {
            GameObject& car = game->CreateGameObject("Car" + std::to_string(i), vehicles.transform());
            cars.push_back(&car.AddComponent<VehicleController>());
            bridges.push_back(&car.AddComponent<CarInputManager>());
            if (manager) manager->vehicles.push_back(cars.back());
        }
        vehicles.SetActive(true);
        GameObject& canvas = game->CreateGameObject("PadCanvas");
        // The canvas too stays inactive until its buttons and the label's text reference are in
        // place.
        canvas.SetActive(false);
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<GraphicRaycaster>();
        pad = &canvas.AddComponent<InGameButtonRaycaster>();
        AddButton(canvas, InGameButtonKind::Left, kLeft);
        AddButton(canvas, InGameButtonKind::Right, {1060.0f, 240.0f});
        AddButton(canvas, InGameButtonKind::Gas, kGas);
        AddButton(canvas, InGameButtonKind::Brake, kBrake);
        GameObject& dashboard = game->CreateGameObject("Speed", canvas.transform());
        dashboard.AddComponent<RectTransform>();
        labelText = &dashboard.AddComponent<Text>();
        label = &dashboard.AddComponent<ZAV_SimpleDashboard>();
        label->kmh = labelText;
        canvas.SetActive(true);
        game.frames(1);
    }
    void AddButton(GameObject& canvas, InGameButtonKind kind, Vector2 screenPoint)
    {
        GameObject& object = game->CreateGameObject("Button", canvas.transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({200.0f, 200.0f});
        // Turns the screen point into an offset from the canvas centre at (960, 540): kGas at
        // (1360, 540) becomes (400, 0).
        rect.SetAnchoredPosition(screenPoint - Vector2{960.0f, 540.0f});
        object.AddComponent<Image>();
        object.AddComponent<InGameButton>().kind = kind;
    }
    // Holds finger 0 on the point for the given number of frames. The release is scripted after
    // the last of them, so it is noticed only if the caller runs another frame.
    void Touch(Vector2 point, int frames)
    {
        device.TouchDown(0, point);
        game.frames(frames, 0.02f);
        device.TouchUp(0, point);
    }
    // Fixed to the first vehicle, so it stops matching the manager's choice once a test calls
    // SelectNextVehicle.
    CarInputManager& selected() { return *bridges[0]; }
};

TEST_F(TestPad, GasRampsToFullInATenthAndFallsAt3Point5ASecondWhileBrakeDropsAtOnce)
{
    Build(true);
    device.TouchDown(0, kGas);
    device.TouchDown(1, kBrake);
    // Five frames of 0.02 s make the tenth of a second in which the gas must reach 1.
    game.frames(5, 0.02f);
    EXPECT_FLOAT_EQ(selected().forwardInput, 1.0f);
    EXPECT_FLOAT_EQ(selected().reverseInput, 1.0f);
    EXPECT_EQ(bridges[1]->forwardInput, 0.0f) << "only the selected vehicle's input is fed";
    device.TouchUp(0, kGas);
    device.TouchUp(1, kBrake);
    game.frames(2, 0.02f);   // the frame the fingers lift still counts them
    game.frames(5, 0.02f);
    // Of the seven frames since the release the first still sees the touch, so the gas falls for
    // six: 6 * 0.02 = 0.12 s, and 1 - 3.5 * 0.12 = 0.58.
    EXPECT_NEAR(selected().forwardInput, 1.0f - 3.5f * 0.12f, 0.01f);
    EXPECT_EQ(selected().reverseInput, 0.0f);
}

TEST_F(TestPad, KeyboardAxesStayInChargeAsLongAsTheyWereHeldAndATouchEndsThatAtOnce)
{
    Build(true);
    device.PressKey(KeyCode::UpArrow);
    game.frames(30, 0.02f);
    EXPECT_GT(selected().forwardInput, 0.9f);
    EXPECT_NEAR(pad->previousInputWasKeyboard, 30, 1) << "one count per frame the axis is past 0.1";
    device.ReleaseKey(KeyCode::UpArrow);
    int framesInCharge = 0;
    // Counts the frames until the keyboard's turn runs out; the limit of 200 ends the loop if it
    // never does.
    while (pad->previousInputWasKeyboard > 0 && framesInCharge < 200) {
        game.frames(1, 0.02f);
        ++framesInCharge;
        // Asked again after the frame, because in the frame that brings the count to zero the gas
        // no longer has to follow the axis.
        if (pad->previousInputWasKeyboard > 0) {
            EXPECT_FLOAT_EQ(pad->gasValue, Mathf::Clamp01(input.GetAxis("Vertical")));
        }
    }
    // 30 frames of hold, plus the frames the released axis takes to fall under 0.1 (it counts up meanwhile).
    EXPECT_GE(framesInCharge, 30);
    // A frame in which the released axis is still past 0.1 costs two: the frame itself, and the
    // one it adds to the count that has to run down. The bound leaves room for 20 such frames.
    EXPECT_LE(framesInCharge, 30 + 2 * 20);

    device.PressKey(KeyCode::UpArrow);
    // Builds up a count of about 20, so that finding 0 after a single touched frame can't be the
    // normal run-down.
    game.frames(20, 0.02f);
    device.ReleaseKey(KeyCode::UpArrow);
    Touch(kLeft, 1);
    EXPECT_EQ(pad->previousInputWasKeyboard, 0) << "a touch ends the keyboard's turn";
    EXPECT_LT(pad->directionValue, 0.0f);
}

TEST(TestPadVariant, AlternativePhysicsVariantSteersAt2ASecond)
{
    struct Case { const char* variant; float perSecond; };
    for (const Case& c : {Case{"default", 3.0f}, Case{"b", 2.0f}}) {
        SCOPED_TRACE(c.variant);
        // Each variant gets its own engine, with the config in place before the pad's canvas is
        // activated.
        GameHarness local;
        InstallHeadlessUi(local.engine());
        auto& localInput = Input::Install(local.engine(), MakeScriptedInputBackend());
        auto& config = local->CreateGameObject("Config").AddComponent<RemoteConfig>();
        config.inGameData = std::make_shared<RemoteData>();
        config.inGameData->abtest_physics.physics = c.variant;
        GameObject& canvas = local->CreateGameObject("PadCanvas");
        canvas.SetActive(false);
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<GraphicRaycaster>();
        auto& localPad = canvas.AddComponent<InGameButtonRaycaster>();
        GameObject& left = local->CreateGameObject("Left", canvas.transform());
        left.AddComponent<RectTransform>().SetSizeDelta({200.0f, 200.0f});
        left.AddComponent<Image>();
        left.AddComponent<InGameButton>().kind = InGameButtonKind::Left;
        canvas.SetActive(true);
        local.frames(1);
        // This button is never moved from the middle of the canvas, so the touch goes to the
        // screen centre.
        static_cast<ScriptedInputBackend&>(localInput.backend()).TouchDown(0, {960.0f, 540.0f});
        local.frames(10, 0.02f);
        // Ten frames of 0.02 s are 0.2 s: at 3 per second the direction reaches -0.6, at 2 per
        // second -0.4. Both stay short of full steering, where the two rates would look the same.
        EXPECT_NEAR(localPad.directionValue, -c.perSecond * 0.2f, 1e-4f);
    }
}

TEST_F(TestPad, SpeedLabelIsSignedAndWithoutAManagerNothingIsForwarded)
{
    Build(true);
    struct Case { float speed; const char* text; };
    // The text is 7.2 times m_speed, cut towards zero: 10 gives 72, -3 gives -21.6 and so -21, 0.1
    // gives 0.72 and so 0.
    for (const Case& c : {Case{10.0f, "72"}, Case{-3.0f, "-21"}, Case{0.1f, "0"}}) {
        cars[0]->m_speed = c.speed;
        game.frames(1);
        EXPECT_EQ(labelText->text(), c.text);
    }
    manager->SelectNextVehicle();
    // The first car is still at 0.1, which reads as 0, so 36 can only come from the second car.
    cars[1]->m_speed = 5.0f;
    game.frames(1);
    EXPECT_EQ(labelText->text(), "36") << "the label follows the selected vehicle";
}

TEST_F(TestPad, WithoutAVehicleManagerTheButtonsForwardNothing)
{
    Build(false);
    Touch(kGas, 5);
    // The pad still works out its own gas value; it is the hand-over to the vehicles and the label
    // that need a manager.
    EXPECT_GT(pad->gasValue, 0.9f);
    EXPECT_EQ(bridges[0]->forwardInput, 0.0f);
    EXPECT_EQ(bridges[1]->forwardInput, 0.0f);
    EXPECT_EQ(labelText->text(), "");
}
