// Events pushed into SDL's queue, as the OS would put them there, reach the input model through the SDL backend.
#include <gtest/gtest.h>

#include <SDL.h>

#include "EngineHarness.h"
#include "platform/input.h"
#include "platform/input/sdl_keys.h"

namespace {

// A fresh harness and Input model are made for each test. A test pushes events with the helpers
// below, runs one frame so the backend can take them from the queue, then asks the model. The
// pointer stays null until SetUp has installed a backend, and the fixture does not delete what it
// points to.
struct SdlInput : ::testing::Test {
    EngineHarness harness;
    Input* input = nullptr;

    void SetUp() override
    {
        std::string whyNot;
        auto backend = MakeSdlInputBackend(whyNot);
        // GTEST_SKIP returns from SetUp, and gtest then leaves out the test body, so the null
        // input pointer is not dereferenced on a machine where the backend cannot be made.
        if (!backend) GTEST_SKIP() << whyNot;
        input = &Input::Install(harness.engine(), std::move(backend));
    }
    // SDL's queue belongs to the process, not to the harness. Events left over when an assertion
    // ends a test early would otherwise be read by the next one.
    void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // ASSERT_EQ needs a function returning void, and here it leaves just this helper: after a
    // failed push the calling test runs on. SDL_PushEvent gives 1 when the event was queued, 0
    // when a filter dropped it and a negative number on error.
    static void Key(Uint32 type, SDL_Keycode sym, bool repeat = false)
    {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.which = pad;
        event.cbutton.button = static_cast<Uint8>(button);
        event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // The raw range is uneven, -32768 to 32767, so a test has to use the right end value for a
    // full deflection in each direction.
    static void PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value)
    {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = pad;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = value;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
};

}  // namespace

TEST_F(SdlInput, KeyboardEventsReachTheModelAndRepeatsAreNoPresses)
{
    Key(SDL_KEYDOWN, SDLK_w);
    Key(SDL_KEYDOWN, SDLK_UP);
    harness.frames(1);
    EXPECT_TRUE(input->GetKeyDown(KeyCode::W));
    EXPECT_TRUE(input->GetKey(KeyCode::UpArrow));

    // W is already down from the first frame. The repeat must leave it held without producing a
    // second press edge, which is why GetKey stays true while GetKeyDown turns false.
    Key(SDL_KEYDOWN, SDLK_w, true);
    harness.frames(1);
    EXPECT_TRUE(input->GetKey(KeyCode::W));
    EXPECT_FALSE(input->GetKeyDown(KeyCode::W));

    Key(SDL_KEYUP, SDLK_w);
    harness.frames(1);
    EXPECT_TRUE(input->GetKeyUp(KeyCode::W));
    EXPECT_FALSE(input->GetKey(KeyCode::W));
    // The up arrow got no release event, so it must still be held two frames after its press,
    // untouched by the release of W.
    EXPECT_TRUE(input->GetKey(KeyCode::UpArrow));
}

TEST_F(SdlInput, GameControllerEventsReachTheModel)
{
    // No device-added event is pushed for this id, so the test also requires that a pad's first
    // button or axis events are enough to make it the current one.
    const SDL_JoystickID pad = 41;
    PadButton(pad, SDL_CONTROLLER_BUTTON_A, true);
    PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    PadAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);   // pushed fully away from the player
    PadAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 2000);    // inside the dead zone
    harness.frames(1);
    const Gamepad* current = input->currentGamepad();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->deviceId(), pad);
    EXPECT_TRUE(current->button(GamepadButton::South).wasPressedThisFrame);
    EXPECT_TRUE(current->button(GamepadButton::DpadRight).isPressed);
    EXPECT_FLOAT_EQ(current->rightTrigger(), 1.0f);
    // SDL counts stick Y downwards and the model upwards, so the sign flips. The raw -32768 must
    // give 1.0 and not 32768/32767, about 1.00003.
    EXPECT_FLOAT_EQ(current->leftStick().y, 1.0f);
    EXPECT_EQ(current->rightStick(), Vector2(0, 0));
    // No key is pushed in this test, so the named axis has to take its value from the pad.
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), 1.0f);

    PadButton(pad, SDL_CONTROLLER_BUTTON_A, false);
    harness.frames(1);
    EXPECT_TRUE(input->currentGamepad()->button(GamepadButton::South).wasReleasedThisFrame);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the instance id in this field, the same id the button and axis events
    // carried.
    removed.cdevice.which = pad;
    ASSERT_EQ(SDL_PushEvent(&removed), 1);
    harness.frames(1);
    EXPECT_EQ(input->currentGamepad(), nullptr);
}

TEST_F(SdlInput, MouseButtonsWheelAndText)
{
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    // The right button is 3 in SDL but 1 in the model, so the backend has to translate the number
    // rather than pass it on.
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.state = SDL_PRESSED;
    press.button.x = 30;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.0f;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // SDL_strlcpy limits the copy to the event's fixed array and ends it with a zero. The first
    // character takes two bytes in UTF-8, so the test also shows that multi-byte text arrives
    // whole.
    SDL_strlcpy(typed.text.text, "é!", sizeof typed.text.text);
    ASSERT_EQ(SDL_PushEvent(&typed), 1);
    harness.frames(1);
    EXPECT_EQ(input->inputString(), "é!");
    EXPECT_TRUE(input->GetMouseButtonDown(1));
    EXPECT_EQ(input->mousePosition().x, 30.0f);
    EXPECT_EQ(input->mouseScrollDelta(), Vector2(0, 1));
}

// These conversions are plain functions, so this test needs neither harness nor backend and runs
// even where the fixture skips.
TEST(SdlInputCodes, KeysButtonsAndDeadZone)
{
    struct KeyCase {
        SDL_Keycode sym;
        KeyCode key;
    };
    // Two SDL keys share Escape, so the mapping cannot be inverted, and a key without a
    // counterpart, such as caps lock, gives None.
    const KeyCase keys[] = {{SDLK_a, KeyCode::A}, {SDLK_z, KeyCode::Z}, {SDLK_0, KeyCode::Alpha0},
                            {SDLK_7, KeyCode::Alpha7}, {SDLK_SPACE, KeyCode::Space}, {SDLK_ESCAPE, KeyCode::Escape},
                            {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},
                            {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_F12, KeyCode::F12}, {SDLK_KP_9, KeyCode::Keypad9},
                            {SDLK_KP_0, KeyCode::Keypad0}, {SDLK_CAPSLOCK, KeyCode::None}};
    for (const KeyCase& c : keys) EXPECT_EQ(input::FromSdlKey(c.sym), c.key) << c.sym;

    EXPECT_EQ(input::FromSdlButton(SDL_CONTROLLER_BUTTON_B), GamepadButton::East);
    EXPECT_EQ(input::FromSdlButton(SDL_CONTROLLER_BUTTON_X), GamepadButton::West);
    EXPECT_EQ(input::FromSdlButton(SDL_CONTROLLER_BUTTON_Y), GamepadButton::North);
    EXPECT_EQ(input::FromSdlButton(SDL_CONTROLLER_BUTTON_BACK), GamepadButton::Select);
    EXPECT_FALSE(input::FromSdlButton(SDL_CONTROLLER_BUTTON_GUIDE).has_value());

    // Values outside the dead zone are rescaled, not passed through: 0.525 comes out as 0.5, and
    // 0.95 already counts as full deflection.
    EXPECT_EQ(input::StickWithDeadZone(0.1f, 0.0f), Vector2(0, 0));
    EXPECT_NEAR(input::StickWithDeadZone(0.525f, 0.0f).x, 0.5f, 1e-5f);
    EXPECT_NEAR(input::StickWithDeadZone(0.0f, -0.95f).y, -1.0f, 1e-6f);
    const Vector2 diagonal = input::StickWithDeadZone(0.7f, 0.7f);   // direction kept
    EXPECT_NEAR(diagonal.x, diagonal.y, 1e-6f);
}
