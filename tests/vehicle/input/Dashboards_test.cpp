// The three dashboards on a car input whose read-outs the test sets, with the player's record for units and
// the odometer; and the interior view's preparation of the car.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/Conversor.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/input/DashboardNeedle.h"
#include "vehicle/input/ZAV_CarDashboard.h"
#include "vehicle/input/ZAV_CarDashboard_RichText.h"
#include "vehicle/input/ZAV_CarDashboard_RichText_Interior.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/input/ZAV_InteriorReferences.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

using DAREdovu::Utils::Conversor;

namespace {

// Stands in for the driven car: the overrides return plain fields, so a test fixes a reading, runs
// a frame and compares the labels without simulating any driving.
class DashInput : public ZAV_CarInput_Quillons {
public:
    // In metres per second, and negative in reverse: 20 is shown as 72 km/h or 44 mph.
    float readout = 0.0f;
    int gearNow = 0;
    float rpm = 0.0f;
    float Get_CurrentSpeed() override { return readout; }
    // Relative to the inherited topSpeed, so setting readout to topSpeed gives exactly 1, the full
    // swing of the cockpit's speed needle.
    float Get_CurrentSpeed_Normalized() override { return readout / topSpeed; }
    int Get_CurrentGear() override { return gearNow; }
    float Get_NormalizedRPM() override { return rpm; }
};

}   // namespace

class Dashboards : public ::testing::Test {
protected:
    // Members are destroyed in reverse order of declaration, so this must stay above game.
    PlayerInfo_DAO record;   // outlives the engine, as the save game's record does
    GameHarness game;
    DashInput* input = nullptr;
    Tarmic::ZAV_VehicleControllerCustom* controller = nullptr;
    GameObject* hud = nullptr;

    Dashboards()
    {
        auto& players = game.Spawn<ManagerPlayerData>();
        players.GetDefaultPlayerInfo().playerPersistentData = &record;
        // Asks the record on each call instead of keeping a copy, so a later SetUnits takes effect
        // without installing the function again.
        Conversor::playerUnitSystem = [this] { return record.units(); };
        GameObject& car = game.engine().CreateGameObject("Car");
        // Kept inactive until the controller is assigned, so the input does not wake without it.
        car.SetActive(false);
        controller = &car.AddComponent<Tarmic::ZAV_VehicleControllerCustom>();
        input = &car.AddComponent<DashInput>();
        input->vehicleController = controller;
        car.SetActive(true);
        hud = &game.engine().CreateGameObject("HUD");
        // Each test adds its dashboard and labels to the sleeping HUD and activates it once the
        // references are filled in.
        hud->SetActive(false);
    }
    // Creates the label as a child of the HUD, so it sleeps and wakes together with the dashboard.
    Text& Label(const char* name) { return game.engine().CreateGameObject(name, hud->transform()).AddComponent<Text>(); }
    // Announces the car by event, as no dashboard is handed the input directly. The tests that
    // need a car raise it after activating the HUD.
    void Drive() { ActionPhaseLogic::NewCarInput.Raise(input); }
};

TEST_F(Dashboards, ThePlainDashboardShowsSpeedInThePlayersUnitGearRpmAndOdometer)
{
    auto& dash = hud->AddComponent<ZAV_CarDashboard>();
    Text& speed = Label("Speed");
    Text& unit = Label("Unit");
    Text& gear = Label("Gear");
    Text& odometer = Label("Odometer");
    dash.speedLabel = &speed;
    dash.speedUnitLabel = &unit;
    dash.gearLabel = &gear;
    dash.odometerLabel = &odometer;
    hud->SetActive(true);
    // This frame runs before any car is announced, so the dashboard has to manage without one and
    // show 0 and N.
    game.frames(1);
    EXPECT_EQ(speed.text(), "0");
    EXPECT_EQ(gear.text(), "N");
    Drive();
    struct Case { float readout; UnitSystem units; const char* shown; const char* unitText; };
    // 20 m/s is 72 km/h and 44.7 mph; the expected 44 shows that the fraction is cut off, not
    // rounded. The negative reading shows 72 without a sign, and its case also switches back to
    // metric, which the odometer checks below rely on.
    for (const Case c : {Case{20.0f, UnitSystem::Metric, "72", "KM/H"}, Case{20.0f, UnitSystem::Imperial, "44", "MPH"},
                         Case{-20.0f, UnitSystem::Metric, "72", "KM/H"}}) {
        // The unit label is checked before a frame has run, while the speed digits are checked
        // only after the next one.
        record.SetUnits(c.units);
        EXPECT_EQ(unit.text(), c.unitText) << "the unit label follows at once";
        input->readout = c.readout;
        game.frames(1);
        EXPECT_EQ(speed.text(), c.shown) << c.readout;
    }
    struct Gear { int gear; bool electric; const char* text; };
    // Here an electric car in gear 2 still shows its number; the three-digit dashboard shows D
    // instead.
    for (const Gear c : {Gear{-1, false, "R"}, Gear{3, false, "3"}, Gear{2, true, "2"}, Gear{0, true, "N"}}) {
        controller->isElectricMotor = c.electric;
        input->gearNow = c.gear;
        game.frames(1);
        EXPECT_EQ(gear.text(), c.text);
    }
    // 1234 m reads 1.23. At 1240 m only 6 m have been added, so the text stays although 1.24 would
    // be exact. At 1250 m the distance is 16 m past the last shown one and the text moves to 1.25.
    record.SetTotalMetersDriven(1234.0f);
    game.frames(1);
    EXPECT_EQ(odometer.text(), "1.23");
    record.SetTotalMetersDriven(1240.0f);
    game.frames(1);
    EXPECT_EQ(odometer.text(), "1.23") << "changes in steps of more than 10 m";
    record.SetTotalMetersDriven(1250.0f);
    game.frames(1);
    EXPECT_EQ(odometer.text(), "1.25");
}

TEST_F(Dashboards, TheThreeDigitSpeedometerDimsLeadingZerosAndShowsDriveForElectricCars)
{
    auto& dash = hud->AddComponent<ZAV_CarDashboard_RichText>();
    Text& ones = Label("1");
    Text& tens = Label("10");
    Text& hundreds = Label("100");
    Text& gear = Label("Gear");
    dash.speedLabel_KM_1 = &ones;
    dash.speedLabel_KM_2 = &tens;
    dash.speedLabel_KM_3 = &hundreds;
    dash.gearLabel = &gear;
    dash.BaseColor = Color::white();
    // Differs from the base colour in alpha alone, which is enough for the equality test below to
    // tell a dimmed digit from a lit one.
    dash.DisabledColor = Color(1, 1, 1, 0.25f);
    hud->SetActive(true);
    Drive();
    // Converts a speed in km/h to the input's metres per second.
    const float kmh = 1.0f / 3.6f;   // the read-out of 1 km/h
    struct Case { float kmh; const char* digits; const char* dimmed; };
    // Both strings run from hundreds to ones, and a 1 in dimmed marks a digit in the disabled
    // colour. So 38 gives 038 with 100: only the leading zero is dimmed. At 0 all three are
    // dimmed, while from 1000 on the digits are three lit zeros.
    for (const Case c : {Case{7, "007", "110"}, Case{0, "000", "111"}, Case{38, "038", "100"}, Case{420, "420", "000"},
                         Case{1000, "000", "000"}, Case{1234, "000", "000"}}) {
        // The extra 0.001 m/s, about 0.004 km/h, keeps float rounding from landing just under a
        // whole number, where 7 would be cut to 6.
        input->readout = c.kmh * kmh + 1e-3f;
        game.frames(1);
        const std::string shown = hundreds.text() + tens.text() + ones.text();
        std::string dimmed;
        for (const Text* digit : {&hundreds, &tens, &ones}) dimmed += digit->color() == dash.DisabledColor ? '1' : '0';
        EXPECT_EQ(shown, c.digits) << c.kmh;
        EXPECT_EQ(dimmed, c.dimmed) << c.kmh;
    }
    controller->isElectricMotor = true;
    struct Gear { int gear; const char* text; };
    // With an electric motor, gears 2 and 4 both read D, while reverse and neutral keep their
    // letters.
    for (const Gear c : {Gear{2, "D"}, Gear{-1, "R"}, Gear{4, "D"}, Gear{0, "N"}}) {
        input->gearNow = c.gear;
        game.frames(1);
        EXPECT_EQ(gear.text(), c.text);
    }
}

// The gauge's needle follows the digits: at rest at the start of the scale, a quarter along at a quarter of it,
// never past the end; it closes on a new reading over a few frames rather than jumping.
TEST_F(Dashboards, TheGaugeNeedleTurnsWithTheShownSpeedAndStopsAtTheEndOfTheScale)
{
    // No digit labels are assigned, so this also shows that the speed reaches the needle without
    // them.
    auto& dash = hud->AddComponent<ZAV_CarDashboard_RichText>();
    GameObject& pointer = game.engine().CreateGameObject("Needle", hud->transform());
    auto& needle = hud->AddComponent<DashboardNeedle>();
    needle.dashboard = &dash;
    needle.needle = &pointer.AddComponent<RectTransform>();
    // The scale sweeps 270 degrees, from 135 down to -135. A speed of 60 has moved the needle 67.5
    // degrees, a quarter of the sweep, so the scale ends at 240; 900 is held at that end. The
    // angles are asked for before the HUD is active.
    EXPECT_FLOAT_EQ(needle.AngleFor(0.0f), 135.0f) << "bottom left";
    EXPECT_FLOAT_EQ(needle.AngleFor(60.0f), 67.5f);
    EXPECT_FLOAT_EQ(needle.AngleFor(900.0f), -135.0f) << "bottom right, and no further";
    hud->SetActive(true);
    Drive();
    input->readout = 120.0f / 3.6f + 1e-3f;
    game.frames(1);
    // Taken after a single frame, when the eased needle is still on its way to the angle for 120
    // km/h.
    const float first = pointer.transform().localEulerAngles().z;
    game.frames(60);
    const float settled = pointer.transform().localEulerAngles().z;
    // DeltaAngle takes the shortest way round, so an angle just under 360 still counts as close to
    // 0.
    EXPECT_NEAR(Mathf::DeltaAngle(settled, 0.0f), 0.0f, 1.0f) << "half the scale: straight up";
    EXPECT_GT(std::abs(Mathf::DeltaAngle(first, settled)), 5.0f) << "eased, not snapped";
}

TEST_F(Dashboards, TheThreeDigitOdometerFollowsAUnitChangeOnTheNextFrame)
{
    auto& dash = hud->AddComponent<ZAV_CarDashboard_RichText>();
    Text& odometer = Label("Odometer");
    Text& unit = Label("Unit");
    dash.odometerLabel = &odometer;
    dash.odometerUnitLabel = &unit;
    // No car is announced in this test: the odometer needs only the player's record.
    record.SetTotalMetersDriven(2000.0f);
    hud->SetActive(true);
    game.frames(1);
    EXPECT_EQ(odometer.text(), "2.00");
    // The unit label changes at once and the number on the next frame. The distance is still 2000
    // m, which is 1.24 miles, so the change of unit alone has to refresh the text.
    record.SetUnits(UnitSystem::Imperial);
    EXPECT_EQ(unit.text(), "MI");
    game.frames(1);
    EXPECT_EQ(odometer.text(), "1.24");
}

TEST_F(Dashboards, TheCockpitDashboardShowsItsTableAndSwingsItsNeedlesFromOneRest)
{
    auto& dash = hud->AddComponent<ZAV_CarDashboard_RichText_Interior>();
    Text& speed = Label("Speed");
    dash.speedLabel_KM_1 = &speed;
    GameObject& rpmNeedle = game.engine().CreateGameObject("Rpm", hud->transform());
    GameObject& speedNeedle = game.engine().CreateGameObject("SpeedNeedle", hud->transform());
    // Only the rpm needle gets a rest rotation. The speed needle is left unrotated, yet below it
    // is expected to swing from this same rest.
    rpmNeedle.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    dash.rpm_Needle = &rpmNeedle;
    dash.speed_Neddle = &speedNeedle;
    hud->SetActive(true);
    Drive();
    // One ready-made text for each speed from 0 to 499. A faster reading such as 640 stays on the
    // last entry, and a single label shows all three digits.
    ASSERT_EQ(dash.numbers.size(), 500u);
    struct Case { float kmh; const char* text; };
    for (const Case c : {Case{38, "038"}, Case{499, "499"}, Case{640, "499"}, Case{0, "000"}}) {
        input->readout = c.kmh / 3.6f + 1e-3f;
        game.frames(1);
        EXPECT_EQ(speed.text(), c.text);
    }
    // Both normalised readings are now 1, so the needles head for their full swing; the two
    // seconds let them settle.
    input->rpm = 1.0f;
    input->readout = input->topSpeed;
    game.seconds(2.0);
    const Quaternion rest = Quaternion::Euler(0, 90, 0);
    // Multiplying the swing on the right turns the needle about its own forward axis as it rests,
    // not about its parent's. At full reading that is 120 degrees for rpm and 130 for speed.
    EXPECT_LT(Quaternion::Angle(rpmNeedle.transform().localRotation(),
                                rest * Quaternion::AngleAxis(120.0f, Vector3::forward())), 0.5f);
    EXPECT_LT(Quaternion::Angle(speedNeedle.transform().localRotation(),
                                rest * Quaternion::AngleAxis(130.0f, Vector3::forward())), 0.5f);
}

TEST_F(Dashboards, TheInteriorViewHidesTheOutsideGlassRepairsAndHoldsTheBodyUntilItCloses)
{
    GameObject& car = game.engine().CreateGameObject("InteriorCar");
    // Asleep while the glass and body lists are filled, so the components wake with their
    // references in place.
    car.SetActive(false);
    auto& status = car.AddComponent<CarStatus_ActionPhase>();
    auto& damage = car.AddComponent<ZAVVP::ZAVVP_VehicleDamage>();
    auto& window = game.engine().CreateGameObject("Window", car.transform()).AddComponent<MeshRenderer>();
    damage.externalGlassRenderers.emplace_back(&window);
    auto& body = game.engine().CreateGameObject("Body", car.transform()).AddComponent<MeshRenderer>();
    status.references.body.emplace_back(&body);
    GameObject& view = game.engine().CreateGameObject("InteriorCamera", car.transform());
    // Switched off on its own account, so activating the car does not open the interior view as
    // well.
    view.SetActive(false);
    view.AddComponent<ZAV_InteriorReferences>();
    car.SetActive(true);
    game.frames(1);
    // The checks follow without a frame in between, so switching the view on must itself hide the
    // glass, stop the body's shadows and block deformation.
    view.SetActive(true);
    EXPECT_FALSE(window.gameObject().activeSelf());
    EXPECT_EQ(body.shadowCastingMode(), ShadowCastingMode::Off);
    EXPECT_FALSE(damage.canDeform);
    // Closing undoes all three at once, and the body ends with two-sided shadows.
    view.SetActive(false);
    EXPECT_TRUE(window.gameObject().activeSelf());
    EXPECT_EQ(body.shadowCastingMode(), ShadowCastingMode::TwoSided);
    EXPECT_TRUE(damage.canDeform);
}
